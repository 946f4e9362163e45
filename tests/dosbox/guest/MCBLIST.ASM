; MCBLIST FILE: writes DOS's memory chain to FILE, upper memory included: one line a
; block, "MCB OWNER SIZE NAME" (the control block's segment, the owner's PSP and the
; size in paragraphs as four hexadecimal digits each, then the name field of the
; control block, its bytes outside 21h-7Eh as "."), CR LF after each. The upper
; memory blocks are linked into the chain for the walk and the link is put back.
; Exit 0; 1 without a name; 2 when the file cannot be written; 3 for a damaged chain.
cpu 8086
org 100h

NAME_BYTES equ 8

start:
    call init_tail
    call next_word
    mov al, 1
    jc exit_with
    mov [out_name], dx

    mov ax, 5802h                   ; the link as it is (CF on DOS before 5)
    int 21h
    jc .walk_as_it_is
    mov [old_link], al
    mov byte [relink], 1
    mov ax, 5803h
    mov bx, 1
    int 21h
.walk_as_it_is:
    mov ah, 52h                     ; ES:BX-2 holds the first MCB's segment
    int 21h
    mov ax, [es:bx-2]
    mov di, listing
.walk:
    mov es, ax
    mov cl, [es:0]
    cmp cl, 'M'
    je .good
    cmp cl, 'Z'
    jne damaged
.good:
    call put_hex
    mov al, ' '
    mov [di], al
    inc di
    mov ax, [es:1]
    call put_hex
    mov al, ' '
    mov [di], al
    inc di
    mov ax, [es:3]
    call put_hex
    mov al, ' '
    mov [di], al
    inc di
    mov si, 8
.name:
    mov al, [es:si]
    cmp al, 21h
    jb .dot
    cmp al, 7Eh
    jbe .keep
.dot:
    mov al, '.'
.keep:
    mov [di], al
    inc di
    inc si
    cmp si, 8 + NAME_BYTES
    jne .name
    mov word [di], 0A0Dh
    add di, 2
    cmp di, listing_end - 40
    jae damaged
    mov ax, es
    cmp byte [es:0], 'Z'
    je .written
    add ax, [es:3]
    inc ax
    jmp .walk
.written:
    call put_link_back
    push ds
    pop es
    mov ah, 3Ch
    xor cx, cx
    mov dx, [out_name]
    int 21h
    jc failed
    mov bx, ax
    mov ah, 40h
    mov cx, di
    sub cx, listing
    mov dx, listing
    int 21h
    jc failed
    mov ah, 3Eh
    int 21h
    mov al, 0
    jmp exit_with
failed:
    mov al, 2
    jmp exit_with
damaged:
    call put_link_back
    mov al, 3
    jmp exit_with

put_link_back:
    cmp byte [relink], 0
    je .done
    mov ax, 5803h
    mov bl, [old_link]
    xor bh, bh
    int 21h
.done:
    ret

; put_hex: AX as four hexadecimal digits into the listing at DS:DI, DI moved on.
put_hex:
    push es
    push ds
    pop es
    mov cx, 4
.digit:
    push cx
    mov cl, 4
    rol ax, cl
    pop cx
    push ax
    and al, 0Fh
    add al, '0'
    cmp al, '9'
    jbe .out
    add al, 'A' - '9' - 1
.out:
    stosb
    pop ax
    loop .digit
    pop es
    ret

%include "command_tail.inc"

out_name dw 0
old_link db 0
relink   db 0

section .bss
listing resb 3000
listing_end:
