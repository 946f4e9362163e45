; MEMFREE FILE: writes the size of the largest free memory block, in paragraphs, as
; a decimal line to FILE. Run from the same place before and after another program,
; it tells whether that program has kept memory or given it back.
; Exit 0; 1 without a name; 2 when the file cannot be written or memory not resized.
cpu 8086
org 100h

STACK_BYTES equ 256

start:
    mov sp, stack_top
    mov bx, stack_top + 15          ; keep only this program, as its own size
    mov cl, 4
    shr bx, cl
    mov ah, 4Ah
    int 21h                         ; ES is the PSP at entry
    jc failed
    call init_tail
    call next_word
    mov al, 1
    jc exit_with
    mov [file_name], dx

    mov ah, 48h
    mov bx, 0FFFFh                  ; more than there is: DOS answers the largest block
    int 21h
    mov ax, bx
    mov di, digits_end
    mov cx, 10
.digit:
    xor dx, dx
    div cx
    add dl, '0'
    dec di
    mov [di], dl
    or ax, ax
    jnz .digit

    mov ah, 3Ch
    xor cx, cx
    mov dx, [file_name]
    int 21h
    jc failed
    mov bx, ax
    mov ah, 40h
    mov dx, di
    mov cx, line_end
    sub cx, di
    int 21h
    jc failed
    mov ah, 3Eh
    int 21h
    jc failed
    mov al, 0
    jmp exit_with
failed:
    mov al, 2
    jmp exit_with

%include "command_tail.inc"

digits     db "00000"
digits_end db CR, 10
line_end:

section .bss
file_name resw 1
stack     resb STACK_BYTES
stack_top:
