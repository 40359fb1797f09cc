# Runs the generator whenever the catalogue, a public header or the generator itself has changed. It runs while
# configuring because the catalogue decides which sources there are.

find_package(Python3 3.11 REQUIRED COMPONENTS Interpreter)

set(ORVIX_GENERATED_DIR ${PROJECT_BINARY_DIR}/generated)
set(ORVIX_EXPORT_MAP ${ORVIX_GENERATED_DIR}/exports.map)

file(GLOB_RECURSE generator_inputs CONFIGURE_DEPENDS catalogue/*.toml include/*.h tools/*.py)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${generator_inputs})

execute_process(
  COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/generate.py ${PROJECT_SOURCE_DIR} ${ORVIX_GENERATED_DIR}
  COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE ORVIX_GENERATED_SOURCES ${ORVIX_GENERATED_DIR}/catalogue/*.cpp)
