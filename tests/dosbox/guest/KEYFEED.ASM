; KEYFEED: stays resident hooking INT 16h and answers every read of a key (functions
; 00h and 10h) at once with the space bar, so that a program that waits for a key
; after each of many steps runs through all of them with no key sent by the host.
; Every later read gets a space too: load it last, for the programs that follow.
cpu 8086
org 100h

%include "stay_resident.inc"

SPACE_KEY    equ 3920h

start:
    jmp install

old_keyboard_services: dd 0

keyboard_services:
    cmp ah, 00h
    je .space
    cmp ah, 10h
    je .space
    jmp far [cs:old_keyboard_services]
.space:
    mov ax, SPACE_KEY
    iret

hook_and_stay_resident 16h, keyboard_services, old_keyboard_services
