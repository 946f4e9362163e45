/* Layout of a COM program at 100h: the resident image (code, constants, data, .bss),
   then the working storage (session stack, stream area, work buffer). The transient
   part (objects of CMake targets whose names end in _transient: the installer and
   the start-up stub) is stored in the file after the resident image and copied by
   the stub to the start of the working storage, which the first use overwrites.
   Data that the program reads from its own file (the help pages) follows it. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(program_entry)

/* Room left below the working storage for the stub while it copies. */
transient_stub_room = 64;

SECTIONS
{
    . = 0x100;
    .resident : {
        KEEP(*(.entry))
        identification_start = .;
        KEEP(*(.identification))
        settings_block_start = .;
        KEEP(*(.settings_block))
        /* Code and constants: equal in two copies of one build (see platform_dos_program.cpp). */
        resident_code_start = .;
        EXCLUDE_FILE(*_transient.dir/*) *(.text .text.*)
        EXCLUDE_FILE(*_transient.dir/*) *(.rodata .rodata.*)
        resident_code_end = .;
        EXCLUDE_FILE(*_transient.dir/*) *(.data .data.*)
        . = ALIGN(2);
    }
    resident_image_end = .;

    .bss (NOLOAD) : {
        bss_start = .;
        *(.bss .bss.* COMMON)
        . = ALIGN(2);
        bss_end = .;
    }
    bss_size = bss_end - bss_start;

    working_storage_start = ALIGN(MAX(bss_end, resident_image_end + transient_stub_room), 4);

    .transient working_storage_start : AT(resident_image_end) {
        transient_start_address = .;
        KEEP(*(.transient_stub))
        *(.transient_text)
        *_transient.dir/*(.text .text.* .rodata .rodata.* .data .data.*)
        . = ALIGN(2);
        transient_end = .;
    }
    transient_size = transient_end - transient_start_address;
    transient_stub_load_address = LOADADDR(.transient);
    transient_load_end = resident_image_end + transient_size;

    /* The help pages: stored in the file after the transient part, read from the file
       by the help viewer and never used where DOS loads them, which the working
       storage and the memory freed when going resident overlay. Their address is
       that place, from which the program's file offset follows. */
    .help_pages transient_load_end : AT(transient_load_end) {
        *(.help_pages)
    }
    program_file_end = LOADADDR(.help_pages) + SIZEOF(.help_pages);

    .working_storage working_storage_start (NOLOAD) : {
        *(.working_storage)
    }
    working_storage_end = ADDR(.working_storage) + SIZEOF(.working_storage);
    memory_end = MAX(MAX(working_storage_end, transient_end), program_file_end);
    /* The block kept when going resident, from the PSP on. */
    resident_block_paragraphs = (working_storage_end + 15) >> 4;

    .init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
    /DISCARD/ : { *(.note*) *(.comment) *(.eh_frame*) *(.gnu*) }
}

/* A second copy finds the resident copy by these bytes and reads its hotkey there. */
ASSERT(identification_start == 0x103, "the identification text must follow the entry jump at 103h")
ASSERT(settings_block_start == 0x12E, "the settings block must lie at 12Eh")
ASSERT(SIZEOF(.init_array) == 0, "global constructors are not run: make the object constinit")
ASSERT(transient_stub_end - transient_start <= transient_stub_room, "the start-up stub outgrew its room")
resident_limit = DEFINED(resident_budget) ? resident_budget : 0x10000;
ASSERT(resident_block_paragraphs * 16 <= resident_limit,
       "the resident block outgrew its budget: measure it and raise the budget on purpose")
ASSERT(memory_end <= 0xF000, "the program leaves too little room for the DOS stack")
