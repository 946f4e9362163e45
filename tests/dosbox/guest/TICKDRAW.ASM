; TICKDRAW: stays resident and, at every timer tick while the pop-up's menu stands at
; its default place (its corner C9h at row 5, column 10), draws cells alternating
; 07h and 70h over rows 17 to 24, below the menu: a screen that changes while the
; menu waits, as under a resident clock. Colour text page 0 only.
cpu 8086
org 100h

%include "stay_resident.inc"

MENU_CORNER equ 5 * 160 + 10 * 2
FIRST_ROW equ 17
ROWS equ 8

start:
    jmp install

old_timer: dd 0

timer:
    pushf
    call far [cs:old_timer]
    push ax
    push cx
    push di
    push ds
    mov ax, 0B800h
    mov ds, ax
    cmp byte [MENU_CORNER], 0C9h
    jne .done
    mov di, FIRST_ROW * 160
    mov cx, ROWS * 80
.cell:
    mov byte [di], 'x'
    mov al, 07h
    test di, 2
    jz .even
    mov al, 70h
.even:
    mov [di + 1], al
    add di, 2
    loop .cell
.done:
    pop ds
    pop di
    pop cx
    pop ax
    iret

hook_and_stay_resident 08h, timer, old_timer
