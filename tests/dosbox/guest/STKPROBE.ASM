; STKPROBE PAINT OFFSET SIZE, STKPROBE READ OFFSET SIZE FILE: paints the session stack
; of the resident PANOCLIP with A5h, or finds the lowest byte that is no longer A5h
; and writes how many bytes of the stack were used, as decimal text, to FILE. The
; resident copy is found through the segment of the INT 15h vector (PANOCLIP must be
; the last program that hooked it); OFFSET is the stack's offset in it and SIZE its
; length in bytes, both in hex.
; Exit 0; 1 for a bad command tail; 2 when FILE cannot be written.
cpu 8086
org 100h

PAINT       equ 0A5h

start:
    call init_tail
    call next_word
    jc usage
    mov bx, dx
    mov al, [bx]
    mov [command], al
    call next_word
    jc usage
    call hex_number
    jc usage
    mov [stack_offset], ax
    call next_word
    jc usage
    call hex_number
    jc usage
    mov [stack_bytes], ax
    mov ax, 3515h
    int 21h                         ; ES = the resident copy's segment
    mov di, [stack_offset]
    cmp byte [command], 'P'
    jne .read
    mov cx, [stack_bytes]
    mov al, PAINT
    cld
    rep stosb
    mov al, 0
    jmp exit_with
.read:
    call next_word
    jc usage
    mov [out_name], dx
    mov cx, [stack_bytes]
    mov al, PAINT
    cld
    repe scasb                      ; stops after the first byte touched
    je .count                       ; all untouched: CX is 0
    inc cx
.count:
    mov ax, cx                      ; bytes from the lowest touched one to the top
    xor dx, dx
    mov bx, [out_name]
    call write_decimal_file
    jc failed
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with
failed:
    mov al, 2
    jmp exit_with

; hex_number: the hex word at DX (NUL-terminated) in AX; CF set when it is none.
hex_number:
    push si
    mov si, dx
    xor bx, bx
    lodsb
    or al, al
    jz .bad
.next:
    sub al, '0'
    cmp al, 9
    jbe .add
    and al, 0DFh                    ; lower-case letters too
    sub al, 'A' - '0' - 10
    cmp al, 10
    jb .bad
    cmp al, 15
    ja .bad
.add:
    mov cl, 4
    shl bx, cl
    or bl, al
    lodsb
    or al, al
    jnz .next
    mov ax, bx
    pop si
    clc
    ret
.bad:
    pop si
    stc
    ret

%include "command_tail.inc"
%include "decimal_file.inc"

command db 0
stack_offset dw 0
stack_bytes dw 0
out_name dw 0
