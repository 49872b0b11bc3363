# Run by `cmake --install`: writes the files that name installed paths (the desktop entries and
# the man page) with the prefix of this install, so that they point where the programs really
# are, whatever prefix and DESTDIR were given. desktop/CMakeLists.txt sets QUORBEL_WITH_PREFIX_*.

set(prefix "${CMAKE_INSTALL_PREFIX}")

# folder under the prefix, unless the configuration gave it as an absolute path.
function(under_prefix folder result)
    if(NOT IS_ABSOLUTE "${folder}")
        set(folder "${prefix}/${folder}")
    endif()
    set(${result} "${folder}" PARENT_SCOPE)
endfunction()

set(QUORBEL_PROGRAMS_FOLDER "${prefix}/${QUORBEL_WITH_PREFIX_PROGRAMDIR}")
under_prefix("${QUORBEL_WITH_PREFIX_BINDIR}" bin)
under_prefix("${QUORBEL_WITH_PREFIX_DATADIR}/applications" applications)
under_prefix("${QUORBEL_WITH_PREFIX_MANDIR}/man6" man6)

# Writes template as folder/name under DESTDIR and lists it in the install manifest, like every
# installed file, so that uninstalling removes it too.
function(install_with_prefix template folder name)
    set(file "${folder}/${name}")
    message(STATUS "Installing: $ENV{DESTDIR}${file}")
    configure_file("${QUORBEL_WITH_PREFIX_TEMPLATES}/${template}" "$ENV{DESTDIR}${file}" @ONLY)
    set(CMAKE_INSTALL_MANIFEST_FILES ${CMAKE_INSTALL_MANIFEST_FILES} "${file}" PARENT_SCOPE)
endfunction()

# program as the value of a desktop entry's Exec key: quoted when it holds a space; the
# characters that would need escaping inside the quotes have no place in a prefix.
function(exec_value program result)
    if(program MATCHES "[\"`$%\\\n]")
        message(FATAL_ERROR "A desktop entry cannot start ${program}: its path holds a quote, $, % or \\")
    endif()
    if(program MATCHES "[ \t'><~|&;*?#()]")
        set(program "\"${program}\"")
    endif()
    set(${result} "${program}" PARENT_SCOPE)
endfunction()

exec_value("${bin}/quorbel" QUORBEL_EXEC)
install_with_prefix(Quorbel.desktop.in "${applications}" Quorbel.desktop)
foreach(QUORBEL_GAME IN LISTS QUORBEL_WITH_PREFIX_GAMES)
    exec_value("${QUORBEL_PROGRAMS_FOLDER}/${QUORBEL_GAME}" QUORBEL_EXEC)
    install_with_prefix(game.desktop.in "${applications}" ${QUORBEL_GAME}.desktop)
endforeach()

install_with_prefix(quorbel.6.in "${man6}" quorbel.6)
