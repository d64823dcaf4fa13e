# Runs when the project is installed: writes the manual page for the prefix being installed
# into, and installs it. The caller sets template, work, bindir, datadir, mandir and the
# template's own variables.

# A path as roff prints it literally, for an argument in double quotes.
function(roff_path out path)
    cmake_path(SET path NORMALIZE "${path}")
    string(REPLACE "\\" "\\e" path "${path}")
    string(REPLACE "-" "\\-" path "${path}")
    string(REPLACE "\"" "\\(dq" path "${path}")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

roff_path(QUINNET_MAN_BINDIR "${CMAKE_INSTALL_PREFIX}/${bindir}")
roff_path(QUINNET_MAN_DATADIR "${CMAKE_INSTALL_PREFIX}/${datadir}")

# Installs into different prefixes or roots must not share the file they are written to.
string(SHA1 key "$ENV{DESTDIR}|${CMAKE_INSTALL_PREFIX}")
set(page "${work}/${key}/quinnet5.1")
configure_file("${template}" "${page}" @ONLY)
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/${mandir}/man1" TYPE FILE FILES "${page}")
