; MCBSIZE NAME FILE: walks DOS's memory chain for the block whose owner is the
; block itself (a program's PSP) and whose MCB names NAME, and writes its size in
; bytes, MCB excluded, as decimal text to FILE. Exit 0; 1 for a bad command tail;
; 2 when no such block exists or FILE cannot be written.
cpu 8086
org 100h

start:
    call init_tail
    call next_word
    jc usage
    mov [block_name], dx
    call next_word
    jc usage
    mov [out_name], dx

    mov ah, 52h                     ; ES:BX-2 holds the first MCB's segment
    int 21h
    mov ax, [es:bx-2]
.walk:
    mov es, ax
    mov dx, ax
    inc dx                          ; the block after this MCB
    cmp [es:1], dx                  ; owned by itself: a program's PSP
    jne .next
    call same_name
    je .found
.next:
    cmp byte [es:0], 'Z'
    je not_found
    add ax, [es:3]
    inc ax
    jmp .walk

.found:
    mov ax, [es:3]                  ; paragraphs
    mov cx, 16
    mul cx                          ; DX:AX bytes
    mov bx, [out_name]
    call write_decimal_file
    jc not_found
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with
not_found:
    mov al, 2
    jmp exit_with

; ZF set when the MCB at ES:0 holds NAME at offset 8 (up to 8 characters, NUL-padded).
same_name:
    push si
    push ax
    mov si, [block_name]
    mov di, 8
.compare:
    lodsb
    or al, al
    jz .end
    cmp al, [es:di]
    jne .done
    inc di
    cmp di, 16
    jne .compare
    jmp .done
.end:
    cmp di, 16
    je .done
    cmp byte [es:di], 0
.done:
    pop ax
    pop si
    ret

%include "command_tail.inc"
%include "decimal_file.inc"

block_name dw 0
out_name dw 0
