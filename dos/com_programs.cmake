# Building DOS COM programs with the host g++ in 16-bit mode and the project's linker script.
# A program is its resident objects (the shared logic) plus its transient objects,
# which the linker script stores after the resident image (see com.ld).

# -mrtd: callees pop their stack arguments. -fno-tree-loop-ivcanon and -fno-ipa-cp:
# no short loops unrolled whole and no functions cloned for constant arguments,
# which -Oz still does and which cost the resident copy bytes.
set(DOS_CXX_FLAGS
    -std=c++20 -m16 -march=i386 -Oz -ffreestanding -fno-exceptions -fno-rtti
    -fno-threadsafe-statics -fno-pic -fno-asynchronous-unwind-tables -fno-unwind-tables
    -fno-stack-protector -fcf-protection=none -fomit-frame-pointer
    -fno-delete-null-pointer-checks -mpreferred-stack-boundary=2 -mgeneral-regs-only
    -ffunction-sections -fdata-sections -fno-tree-loop-distribute-patterns
    --param=min-pagesize=0 -fstack-usage -mregparm=3 -mrtd -fno-tree-loop-ivcanon -fno-ipa-cp -malign-data=abi -freg-struct-return
)
set(DOS_ASM_FLAGS -m32)
set(DOS_LINKER_SCRIPT ${CMAKE_SOURCE_DIR}/dos/com.ld)

function(dos_objects target)
    add_library(${target} OBJECT ${ARGN})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${CMAKE_BINARY_DIR})
    target_link_libraries(${target} PRIVATE display_program_image)
    target_compile_options(${target} PRIVATE
        $<$<COMPILE_LANGUAGE:CXX>:${DOS_CXX_FLAGS} ${PANOCLIP_WARNINGS}>
        $<$<COMPILE_LANGUAGE:ASM>:${DOS_ASM_FLAGS}>)
    # The native build's definitions (debug assertions, sanitizers) must not reach DOS code.
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE OFF)
endfunction()

# The resident logic shared by every COM program.
dos_objects(dos_resident
    ${PANOCLIP_LOGIC_SOURCES}
    console/platform_dos.cpp
    console/session_body_dos.S
    dos/entry.S
    dos/runtime.cpp
)
add_dependencies(dos_resident help_store)

# add_com_program(NAME RESIDENT sources... [TRANSIENT sources...] [RESIDENT_BUDGET bytes]):
# NAME.COM with its map, ELF and a check that nothing resident refers into the
# transient part; the link fails when the resident block outgrows the budget. The
# program's entry is `program_main`, which never returns.
function(add_com_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "RESIDENT_BUDGET" "RESIDENT;TRANSIENT")
    set(budget)
    if(arg_RESIDENT_BUDGET)
        set(budget --defsym=resident_budget=${arg_RESIDENT_BUDGET})
    endif()
    # A program's start and end, from the transient part where there is one.
    if(arg_TRANSIENT)
        list(APPEND arg_TRANSIENT ${CMAKE_SOURCE_DIR}/console/platform_dos_program.cpp)
    else()
        list(APPEND arg_RESIDENT ${CMAKE_SOURCE_DIR}/console/platform_dos_program.cpp)
    endif()
    set(resident ${name}_resident)
    set(transient ${name}_transient)
    dos_objects(${resident} ${arg_RESIDENT})
    dos_objects(${transient} ${CMAKE_SOURCE_DIR}/dos/transient_start.S ${arg_TRANSIENT})
    set(elf ${CMAKE_CURRENT_BINARY_DIR}/${name}.elf)
    set(com ${CMAKE_CURRENT_BINARY_DIR}/${name}.COM)
    set(map ${CMAKE_CURRENT_BINARY_DIR}/${name}.map)
    add_custom_command(
        OUTPUT ${com} ${elf} ${map}
        COMMAND ld -m elf_i386 --gc-sections -q --no-check-sections --no-warn-rwx-segments ${budget} -T ${DOS_LINKER_SCRIPT}
                -Map=${map} -o ${elf}
                $<TARGET_OBJECTS:dos_resident> $<TARGET_OBJECTS:${resident}>
                $<TARGET_OBJECTS:${transient}>
        COMMAND ${Python3_EXECUTABLE} ${CMAKE_SOURCE_DIR}/dos/check_resident_references.py ${elf}
        COMMAND objcopy -O binary ${elf} ${com}
        DEPENDS dos_resident ${resident} ${transient} $<TARGET_OBJECTS:dos_resident>
                $<TARGET_OBJECTS:${resident}> $<TARGET_OBJECTS:${transient}> ${DOS_LINKER_SCRIPT}
                ${CMAKE_SOURCE_DIR}/dos/check_resident_references.py
        COMMAND_EXPAND_LISTS
        COMMENT "Linking DOS program ${name}.COM")
    add_custom_target(${name} ALL DEPENDS ${com})
endfunction()
