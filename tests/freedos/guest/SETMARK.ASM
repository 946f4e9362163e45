; SETMARK C: makes the character C the marker, so that the host learns the guest
; got this far. Exit 0; 1 without a character.
cpu 8086
org 100h

start:
    call init_tail
    call first_character
    jc usage
    call set_marker
    mov al, 0
    jmp exit_with
usage:
    mov al, 1
    jmp exit_with

%include "command_tail.inc"
%include "bda_marker.inc"
