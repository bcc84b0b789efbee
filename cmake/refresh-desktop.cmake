# Rebuilds the desktop's lists of file types and programs under DATADIR, so that an
# item file opens in the program at once after an install or an uninstall.
find_program(UPDATE_MIME_DATABASE update-mime-database)
find_program(UPDATE_DESKTOP_DATABASE update-desktop-database)
if(UPDATE_MIME_DATABASE AND IS_DIRECTORY "${DATADIR}/mime/packages")
    execute_process(COMMAND ${UPDATE_MIME_DATABASE} "${DATADIR}/mime")
endif()
if(UPDATE_DESKTOP_DATABASE AND IS_DIRECTORY "${DATADIR}/applications")
    execute_process(COMMAND ${UPDATE_DESKTOP_DATABASE} -q "${DATADIR}/applications")
endif()
