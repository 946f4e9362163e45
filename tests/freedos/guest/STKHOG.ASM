; STKHOG: stays resident on INT 1Ch, as another program's timer hook that needs
; stack: at each tick it enables interrupts, takes 160 bytes of the stack it runs
; on (one word at a time, so that every byte is written), gives them back and
; chains. On a DOS that gives hardware interrupts no stacks of their own, that is
; the stack of whatever the tick interrupted.
cpu 8086
org 100h

%include "stay_resident.inc"

TICK_VECTOR equ 1Ch
HOG_BYTES   equ 160

start:
    jmp install

old_tick: dd 0

tick:
    sti
    push cx
    mov cx, HOG_BYTES / 2 - 1   ; with CX itself: HOG_BYTES
.take:
    push cx
    loop .take
    add sp, HOG_BYTES - 2
    pop cx
    jmp far [cs:old_tick]
hook_and_stay_resident TICK_VECTOR, tick, old_tick
