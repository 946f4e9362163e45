; PAGECOPY: stays resident hooking INT 15h and, at every press of F9 (make code 43h)
; that the BIOS's keyboard handler hands to the keyboard intercept (function 4Fh),
; copies colour text page 0 into page 1 before the previous handler takes the key.
; SCRDUMP FILE 1 then shows the host the screen at that press, even a screen that a
; program had up while it waited for the key. Being loaded after a resident program,
; it is also what stops that program from giving its vectors back.
cpu 8086
org 100h

%include "stay_resident.inc"

F9_MAKE      equ 43h
KEYBOARD_INTERCEPT equ 4Fh
PAGE_0       equ 0B800h
PAGE_1       equ 0B900h
PAGE_WORDS   equ 80 * 25

start:
    jmp install

old_keyboard: dd 0

keyboard:
    pushf                           ; the caller's carry goes on unchanged
    cmp ah, KEYBOARD_INTERCEPT
    jne .chain
    cmp al, F9_MAKE
    jne .chain
    push ax
    push cx
    push si
    push di
    push ds
    push es
    mov ax, PAGE_0
    mov ds, ax
    mov ax, PAGE_1
    mov es, ax
    xor si, si
    xor di, di
    mov cx, PAGE_WORDS
    cld
    rep movsw
    pop es
    pop ds
    pop di
    pop si
    pop cx
    pop ax
.chain:
    popf
    jmp far [cs:old_keyboard]

hook_and_stay_resident 15h, keyboard, old_keyboard
