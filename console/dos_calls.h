// The DOS platform layer's calls of software interrupts, for the files of the DOS
// build's platform layer only. The compiled code assumes DS = ES = SS; every
// statement that changes a segment register puts it back before it ends.
#pragma once
#include <stdint.h>

#include "console/platform.h"

namespace {

// What a software interrupt hands back. Calls are inlined, so the values stay in
// registers and only those a caller reads are kept.
struct Returned {
    uint16_t ax, bx, cx, dx;
    bool carry;
    bool zero;
};

constexpr uint8_t video_interrupt = 0x10;

// Some BIOSes do not preserve BP, so it is saved around every call; some video
// BIOSes do not preserve SI and DI either, so the compiler keeps nothing in them
// across interrupt 10h.
#define INTERRUPT_CALL "pushl %%ebp\n\tint %[number]\n\tpopl %%ebp"
template <uint8_t number>
inline Returned call_interrupt(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    Returned r;
    if constexpr (number == video_interrupt) {
        asm volatile(INTERRUPT_CALL
                     : "=a"(r.ax), "=b"(r.bx), "=c"(r.cx), "=d"(r.dx), "=@ccc"(r.carry), "=@ccz"(r.zero)
                     : "a"(ax), "b"(bx), "c"(cx), "d"(dx), [number] "i"(number)
                     : "memory", "esi", "edi");
    } else {
        asm volatile(INTERRUPT_CALL
                     : "=a"(r.ax), "=b"(r.bx), "=c"(r.cx), "=d"(r.dx), "=@ccc"(r.carry), "=@ccz"(r.zero)
                     : "a"(ax), "b"(bx), "c"(cx), "d"(dx), [number] "i"(number)
                     : "memory");
    }
    return r;
}
#undef INTERRUPT_CALL
constexpr uint8_t serial_interrupt = 0x14;
constexpr uint8_t keyboard_interrupt = 0x16;
constexpr uint8_t printer_interrupt = 0x17;
constexpr uint8_t dos_interrupt = 0x21;
constexpr uint8_t idle_interrupt = 0x28;

inline uint16_t near(const void* p) { return uint16_t(reinterpret_cast<uintptr_t>(p)); }

inline Returned dos(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    return call_interrupt<dos_interrupt>(ax, bx, cx, dx);
}

inline pc::DosResult dos_result(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
    const Returned r = dos(ax, bx, cx, dx);
    return {r.carry, r.ax};
}

// A DOS call that returns a far pointer in ES:BX.
inline pc::FarPointer dos_far_pointer_result(uint16_t ax) {
    uint16_t offset, segment;
    asm volatile(
        "pushw %%es\n\t"
        "int $0x21\n\t"
        "movw %%es, %[segment]\n\t"
        "popw %%es"
        : "+a"(ax), "=b"(offset), [segment] "=r"(segment)
        :
        : "memory", "cc");
    return {offset, segment};
}

// A DOS call that takes a far pointer in DS:DX.
inline void dos_with_far_pointer(uint16_t ax, pc::FarPointer p) {
    asm volatile(
        "pushw %%ds\n\t"
        "movw %[segment], %%ds\n\t"
        "int $0x21\n\t"
        "popw %%ds"
        : "+a"(ax)
        : "d"(p.offset), [segment] "r"(p.segment)
        : "memory", "cc");
}

}  // namespace
