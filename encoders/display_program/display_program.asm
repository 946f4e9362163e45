; Display program at the head of every self-display COM file: expands the stream behind it and draws the block.

bits 16
cpu 8086
org 100h

; File offsets shared with the writer, which fills in the values at these places for each save.
; Every equ in this file belongs to that layout and is exported to C++ by embed_display_program.cmake;
; constants private to the program are %defines.
FILLED_ROW_BOUND equ 0x3B
FILLED_COLUMN_BOUND equ 0x42
FIXED_PAGE_BOUND equ 0x49
VARIABLES equ 0x85
FILLED_DEFAULT_ROW equ 0x86
FILLED_DEFAULT_COLUMN equ 0x88
FILLED_STREAM_END equ 0xB6
FILLED_ROWS equ 0xD4
FILLED_CELLS_PER_ROW equ 0xD7
PROGRAM_SIZE equ 246

; The BIOS data bytes at 0040h:0049h and 0040h:0062h, seen from segment 0.
%define BIOS_VIDEO_MODE 0x449
%define BIOS_ACTIVE_PAGE 0x462
%define MONOCHROME_MODE 7
%define COLOUR_SEGMENT_HIGH 0xB8

%define COMMAND_TAIL 0x81
%define CR 0x0D
%define BLANK 0x20
%define LOWER_CASE_BIT 0x20
%define PAGE_BOUND 3

%define EXPANSION_BUFFER 0x1400
%define RUN_MASK 0x7FF
%define LITERAL_SHIFT 11

%define SCREEN_COLUMNS 80
%define BYTES_PER_ROW (SCREEN_COLUMNS * 2)

%define DOS 0x21
%define TERMINATE 0x4C

; Fails the build when a filled-in value has moved away from the place the writer expects.
%macro expect_at 2
%if (%1) - $$ != (%2)
%error %1 is not at file offset %2
%endif
%endmacro

start:
    cld                                 ; string copies run forward; DOS does not promise the flag
    xor ax, ax
    mov ds, ax
    mov ah, [BIOS_ACTIVE_PAGE]          ; AL stays 0: the value of page given on a colour display
    cmp byte [BIOS_VIDEO_MODE], MONOCHROME_MODE
    push cs
    pop ds
    je scan_tail                        ; mode 7 keeps segment B000h, page 0 and P already given
    mov [page_given], ax                ; page given := 0, page := the active page
    mov byte [video_segment_high], COLOUR_SEGMENT_HIGH

scan_tail:
    mov si, COMMAND_TAIL
next_character:
    lodsb
examine_character:
    cmp al, CR
    je expand_stream
    cmp al, BLANK
    je next_character
    cmp al, '/'
    je option
    cmp al, '-'
    jne refuse
option:
    lodsb                               ; the option letter
    cmp byte [si], '0'                  ; a blank, CR, "/" or "-" may not follow the letter
    jb refuse
    and al, ~LOWER_CASE_BIT & 0xFF
    cmp al, 'R'
    jne other_letter

; Each handler leaves the value's bound in BL and its (given flag, value) pair in DI.
option_row:
    mov bl, 0                           ; 25 - height, filled in
.bound:
    expect_at option_row.bound - 1, FILLED_ROW_BOUND
    mov di, row_given
    jmp short option_value
option_column:
    mov bl, 0                           ; 80 - width, filled in
.bound:
    expect_at option_column.bound - 1, FILLED_COLUMN_BOUND
    mov di, column_given
    jmp short option_value
option_page:
    mov bl, PAGE_BOUND
.bound:
    expect_at option_page.bound - 1, FIXED_PAGE_BOUND
    mov di, page_given

option_value:
    xor byte [di], 0xFF                 ; a flag that turns 0 was set before: given twice, or P in mode 7
    jz refuse
    mov bh, 0                           ; the bound compares as a word
    xor dx, dx                          ; the value so far, never above the bound
next_digit:
    lodsb
    cmp al, BLANK
    je store_value
    cmp al, CR
    je store_value
    sub al, '0'
    cmp al, 9
    ja refuse
    cbw
    xchg ax, dx                         ; AL = the value so far, DX = the digit
    mov cl, 10
    mul cl
    add dx, ax
    cmp dx, bx                          ; checked at every digit, so the value fits a byte
    ja refuse
    jmp short next_digit
store_value:
    mov [di + 1], dl
    jmp short examine_character         ; the blank or CR that ended the value

other_letter:
    cmp al, 'C'
    je option_column
    cmp al, 'P'
    je option_page
refuse:
    mov ax, TERMINATE << 8 | 1          ; nothing drawn, no message
    int DOS

; The writer fills in the defaults; the mode check and the options change the rest as the program runs.
variables:
row_given:
    db 0
row:
    db 0
column_given:
    db 0
column:
    db 0
page_given:
    db 0xFF
page:
    db 0
video_segment_high:
    db 0xB0
    expect_at variables, VARIABLES
    expect_at row, FILLED_DEFAULT_ROW
    expect_at column, FILLED_DEFAULT_COLUMN

; Never executed: the expansion is shorter than the room before the stream-end compare, whose place
; is fixed for the writer, and the remaining code has no room to spare.
    times 13 db 0

expand_stream:
    mov si, stream
    mov di, EXPANSION_BUFFER
    push di                             ; where the drawing reads the planes
    jmp short stream_test
next_record:
    lodsw                               ; control word
    mov dx, ax
    mov cl, LITERAL_SHIFT
    shr dx, cl                          ; literal count
    and ax, RUN_MASK
    xchg ax, cx                         ; run length
    lodsb                               ; fill byte
    rep stosb
    mov cx, dx
    rep movsb
stream_test:
    cmp si, strict word 0               ; the stream end, filled in
.stream_end:
    expect_at stream_test.stream_end - 2, FILLED_STREAM_END
    jb next_record

draw_block:
    mov ax, [page]                      ; AH = the segment's high byte
    add ah, al
    mov al, 0
    mov es, ax
    mov al, SCREEN_COLUMNS
    mul byte [row]
    add al, [column]
    adc ah, 0
    shl ax, 1
    xchg ax, di                         ; the first cell's byte offset in the page

    mov dx, 0                           ; rows, filled in
.rows:
    expect_at .rows - 2, FILLED_ROWS
    mov cx, 0                           ; cells per row, filled in
.cells_per_row:
    expect_at .cells_per_row - 2, FILLED_CELLS_PER_ROW
    pop si
    mov al, cl                          ; rows and cells per row each fit a byte
    mul dl
    xchg ax, bx                         ; the attribute plane starts this far after the character plane
draw_row:
    push cx
    push di
draw_cell:
    lodsb
    mov ah, [bx + si - 1]
    stosw
    loop draw_cell
    pop di
    pop cx
    add di, BYTES_PER_ROW
    dec dx
    jnz draw_row
    mov ax, TERMINATE << 8 | 0
    int DOS

%if ($-$$) != PROGRAM_SIZE
%error "the display program is not PROGRAM_SIZE bytes"
%endif
stream:
