; KEYKEEP MODE: stays resident on INT 09h as a keyboard program that keeps keys
; for itself does: it reads the code from port 60h, acknowledges it at port 61h
; and ends the interrupt without chaining. MODE F keeps F11 (its press and its
; release) and passes every other code on; MODE A keeps every code; MODE P peeks
; at port 60h and passes every code on. Each kept press counts up the byte at
; 0040:00F1 for the host. Exit 1 for a bad command tail.
cpu 8086
org 100h

F11_MAKE        equ 57h
RELEASE_BIT     equ 80h
KEYBOARD_DATA   equ 60h
SYSTEM_CONTROL  equ 61h
ACKNOWLEDGE_BIT equ 80h
PIC_COMMAND     equ 20h
END_OF_INTERRUPT equ 20h
KEYBOARD_VECTOR equ 09h
BIOS_DATA       equ 40h
KEPT_PRESSES    equ 0F1h

start:
    jmp install

old_keyboard: dd 0
mode: db 0

keyboard:
    push ax
    push ds
    in al, KEYBOARD_DATA
    cmp byte [cs:mode], 'A'
    je .keep
    cmp byte [cs:mode], 'F'
    jne .chain
    mov ah, al
    and ah, ~RELEASE_BIT
    cmp ah, F11_MAKE
    jne .chain
.keep:
    test al, RELEASE_BIT
    jnz .acknowledge
    mov ax, BIOS_DATA
    mov ds, ax
    inc byte [KEPT_PRESSES]
.acknowledge:
    in al, SYSTEM_CONTROL
    mov ah, al
    or al, ACKNOWLEDGE_BIT
    out SYSTEM_CONTROL, al
    mov al, ah
    out SYSTEM_CONTROL, al
    mov al, END_OF_INTERRUPT
    out PIC_COMMAND, al
    pop ds
    pop ax
    iret
.chain:
    pop ds
    pop ax
    jmp far [cs:old_keyboard]
resident_end:

install:
    call init_tail
    call first_character
    jc usage
    cmp al, 'A'
    je .known
    cmp al, 'F'
    je .known
    cmp al, 'P'
    jne usage
.known:
    mov [mode], al
    mov ax, 3500h + KEYBOARD_VECTOR
    int 21h
    mov [old_keyboard], bx
    mov [old_keyboard + 2], es
    mov ax, 2500h + KEYBOARD_VECTOR
    mov dx, keyboard
    int 21h
    mov dx, (resident_end - start + 100h + 15) / 16
    mov ax, 3100h
    int 21h
usage:
    mov al, 1
    jmp exit_with

%include "command_tail.inc"
%include "bda_marker.inc"
