// From a body's arguments to a loop over images. A Column's map(op, dst, sources...) is that loop.
#pragma once

#include "cpu/arithmetic/operations.h"
#include "support/image.h"

namespace orx::arithmetic {

template <class Column, class Op, class A, class B, class Out>
orxStatus combine(Op op, const A* src1, uint32_t width, uint32_t height, uint32_t src1Stride, const B* src2,
                  uint32_t src2Stride, Out* dst, uint32_t dstStride) {
  Column::map(op, Image(dst, width, height, dstStride), Image(src1, width, height, src1Stride),
              Image(src2, width, height, src2Stride));
  return ORVIX_SUCCESS;
}

// Op is made from the `settings`, for the policy.
template <class Column, template <class, orxOverflowPolicy> class Op, class A, class B, class Out, class... Settings>
orxStatus combineUnder(orxOverflowPolicy policy, const A* src1, uint32_t width, uint32_t height, uint32_t src1Stride,
                       const B* src2, uint32_t src2Stride, Out* dst, uint32_t dstStride, Settings... settings) {
  return withPolicy(policy, [&](auto chosen) {
    combine<Column>(Op<Out, chosen>{settings...}, src1, width, height, src1Stride, src2, src2Stride, dst, dstStride);
  });
}

template <class Column, class Op, class T>
orxStatus applyConstant(Op op, std::type_identity_t<T> constant, const T* src, uint32_t width, uint32_t height,
                        uint32_t srcStride, T* dst, uint32_t dstStride) {
  Column::map(WithConstant<Op, T>{op, constant}, Image(dst, width, height, dstStride),
              Image(src, width, height, srcStride));
  return ORVIX_SUCCESS;
}

// Half a product of two bytes always fits an int16_t, so after a right shift any policy will do.
constexpr orxOverflowPolicy policyForWidenedProduct(orxOverflowPolicy policy, int8_t shift) {
  return shift > 0 ? kWrap : policy;
}

// Column::fromChannels(values, dst, src) is the loop, over images whose widths count elements.
template <class Column, class T, size_t kChannels>
void absDiffFrom(const T (&values)[kChannels], const T* src, Index width, Index height, Index srcStride, T* dst,
                 Index dstStride) {
  const Index elements = width * Index{kChannels};
  Column::fromChannels(values, Image(dst, elements, height, dstStride), Image(src, elements, height, srcStride));
}

}  // namespace orx::arithmetic
