// The library's file, as a client's linker and the loader see it.
#include <cxxabi.h>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <span>

#include "tests/runtime/dsp_names.h"
#include "tests/support/sample.h"

namespace orx::test {
namespace {

std::filesystem::path libraryPath() {
  Dl_info info{};
  dladdr(dlsym(RTLD_DEFAULT, "orxGetVersion"), &info);
  return info.dli_fname;
}

std::string demangled(const char* name) {
  char* text = name[0] == '_' && name[1] == 'Z' ? abi::__cxa_demangle(name, nullptr, nullptr, nullptr) : nullptr;
  const std::string result = text ? text : name;
  std::free(text);
  return result;
}

struct LibraryFile {
  std::map<std::string, uint64_t> exported;  // With their addresses.
  std::set<std::string> objects;             // The exported names of data.
  std::set<uint64_t> relocated;              // The addresses that the loader fills.

  LibraryFile() {
    std::string bytes(std::filesystem::file_size(libraryPath()), '\0');
    std::ifstream(libraryPath(), std::ios::binary).read(bytes.data(), std::ssize(bytes));
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    const std::span sections(reinterpret_cast<const Elf64_Shdr*>(&bytes[header->e_shoff]), header->e_shnum);
    for (const Elf64_Shdr& section : sections) {
      if (section.sh_type != SHT_DYNSYM && section.sh_type != SHT_RELA) continue;
      for (uint64_t at = 0; at < section.sh_size; at += section.sh_entsize) {
        const char* entry = &bytes[section.sh_offset + at];
        if (section.sh_type == SHT_RELA) {
          relocated.insert(reinterpret_cast<const Elf64_Rela*>(entry)->r_offset);
        } else if (const auto* symbol = reinterpret_cast<const Elf64_Sym*>(entry);
                   symbol->st_shndx != SHN_UNDEF && ELF64_ST_BIND(symbol->st_info) != STB_LOCAL) {
          const std::string name = demangled(&bytes[sections[section.sh_link].sh_offset + symbol->st_name]);
          exported[name] = symbol->st_value;
          if (ELF64_ST_TYPE(symbol->st_info) == STT_OBJECT) objects.insert(name);
        }
      }
    }
  }
};

// Read once: the file does not change while the tests run.
const LibraryFile& libraryFile() {
  static const LibraryFile file;
  return file;
}

// The names of the linker's version script, which does not complain about one that nothing defines.
std::set<std::string> listedNames() {
  std::ifstream script(libraryPath().parent_path() / "generated" / "exports.map");
  std::set<std::string> names;
  for (std::string line; std::getline(script, line);) {
    if (!line.starts_with("    ") || !line.ends_with(';') || line.ends_with("};")) continue;
    const size_t first = line.find_first_not_of(" \"");
    names.insert(line.substr(first, line.find_last_not_of("\";") + 1 - first));
  }
  return names;
}

TEST(Exports, AreTheListedNames) {
  const LibraryFile& library = libraryFile();
  const std::set<std::string> listed = listedNames();
  for (const auto& entry : library.exported) EXPECT_TRUE(listed.contains(entry.first)) << entry.first << " leaks";
  if (!ORX_HAVE_NEON) return;  // The list names the NEON bodies too.
  for (const std::string& name : listed) EXPECT_TRUE(library.exported.contains(name)) << name << " is missing";
}

TEST(Exports, TheTablesAreInitialisedData) {
  const LibraryFile& library = libraryFile();
  for (const SlotInfo& slot : allSlots()) {
    const uint64_t table = library.exported.at(slot.id.table == Table::kMain ? "orxFuncTable" : "orxInternalFuncTable");
    EXPECT_TRUE(library.relocated.contains(table + slot.id.number * 7 * 8)) << slot.name;
  }
}

// Each operation of the remote-library set has a pointer pair `pp<op>` and a remote pointer `<op>R_` beside its
// reference pointer `<op>_`; the other pointers with a trailing underscore are the helper pointers.
TEST(Exports, ThePointerTriosAndTheHelperPointers) {
  const LibraryFile& library = libraryFile();
  std::set<std::string> operations, helpers;
  for (const std::string& name : library.objects) {
    if (name.starts_with("pp")) operations.insert(name.substr(2));
  }
  for (const std::string& name : library.objects) {
    if (!name.ends_with('_')) continue;
    const std::string stem = name.substr(0, name.size() - 1);
    const bool remote = stem.ends_with('R') && operations.contains(stem.substr(0, stem.size() - 1));
    if (!operations.contains(stem) && !remote) helpers.insert(name);
  }
  EXPECT_EQ(operations.size(), 408u);
  for (const std::string& operation : operations) {
    EXPECT_TRUE(library.objects.contains(operation + "_")) << operation;
    // The buffer registration's remote pointer keeps its historical spelling.
    const std::string remote = operation == "orxRegisterBuf" ? "orxRegiterBufR_" : operation + "R_";
    EXPECT_TRUE(library.objects.contains(remote)) << operation;
  }
  // The scratch manager's three pointers are not kernels.
  for (const char* scratch :
       {"orxGetScratchBufferAligned_", "orxGetScratchBufferUnaligned_", "orxReleaseScratchBuffer_"})
    EXPECT_EQ(helpers.erase(scratch), 1u) << scratch;
  helpers.erase("orxRegiterBufR_");
  EXPECT_EQ(helpers.size(), 81u);
}

// 2,111 routers and stubs of the DSP's members, the four routers of the link's own calls, and 529 functions of the
// remote-call layer.
TEST(Exports, EveryDspMemberHasItsRouterStubsAndLayerFunction) {
  const LibraryFile& library = libraryFile();
  size_t found = 0;
  const auto expect = [&](const std::string& name) {
    const bool exported = library.exported.contains(name);
    found += exported;
    EXPECT_TRUE(exported) << name << " is missing";
  };
  const auto members = {std::span<const char* const>(kRemotedMembers), std::span<const char* const>(kNotRemotedMembers),
                        std::span<const char* const>(kControlMembersWithRouters)};
  for (const auto& group : members) {
    for (const std::string member : group) {
      for (const char* suffix : {"Q", "Qa", "Qc", "Qm", "Q_abstractionLayer"}) expect(member + suffix);
    }
  }
  for (const std::string member : kControlMembersWithoutRouter) {
    for (const char* suffix : {"Qa", "Qc", "Qm", "Q_abstractionLayer"}) expect(member + suffix);
    EXPECT_FALSE(library.exported.contains(member + "Q")) << member << " has no router";
  }
  EXPECT_EQ(found, 2111u + 4 + 529);
}

}  // namespace
}  // namespace orx::test
