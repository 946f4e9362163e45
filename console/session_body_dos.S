/* run_session_body and abandon_session_body on the real PC: the stack position saved
   before the body is called is the one way back out of it. Called with 32-bit near
   calls, the first arguments in EAX, EDX and ECX (-mregparm=3), like all compiled code. */
    .code16
    .section .text.session_body, "ax"
    .globl run_session_body
    .globl abandon_session_body
run_session_body:
    pushl %ebp
    pushl %ebx
    pushl %esi
    pushl %edi
    movl %esp, session_body_stack
    calll *%eax
abandon_session_body:
    movl session_body_stack, %esp
    popl %edi
    popl %esi
    popl %ebx
    popl %ebp
    retl

    .section .bss.session_body_stack, "aw", @nobits
    .balign 4
session_body_stack:
    .skip 4

    .section .note.GNU-stack, "", @progbits
