; VECDUMP FILE: writes the 1024 bytes of the interrupt vector table to FILE, so
; that the host can tell which vectors a program changed and gave back.
; Exit 0; 1 without a name; 2 when the file cannot be written.
cpu 8086
org 100h

TABLE_BYTES equ 1024

start:
    call init_tail
    call next_word
    mov al, 1
    jc exit_with

    mov ah, 3Ch                     ; create
    xor cx, cx
    int 21h
    jc write_failed
    mov bx, ax
    mov ah, 40h                     ; write straight from segment 0
    mov cx, TABLE_BYTES
    xor dx, dx
    push ds
    mov ds, dx
    int 21h
    pop ds
    jc write_failed
    cmp ax, TABLE_BYTES
    jne write_failed
    mov ah, 3Eh                     ; close: only then does the host see the data
    int 21h
    jc write_failed
    mov al, 0
    jmp exit_with
write_failed:
    mov al, 2
    jmp exit_with

%include "command_tail.inc"
