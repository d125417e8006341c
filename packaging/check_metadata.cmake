# SPDX-FileCopyrightText: 2026 Norvanda
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the desktop integration files as the distributions do: the desktop entry with
# desktop-file-validate, the AppStream metadata with appstreamcli (pedantic, without the
# network), and every screenshot it names among the guide's pictures. Says "skipped" (which the
# test counts as such) when a validator is not installed.
#     cmake -D SOURCE_DIR=... -D APP_ID=... -P check_metadata.cmake

find_program(DESKTOP_FILE_VALIDATE desktop-file-validate)
find_program(APPSTREAMCLI appstreamcli)
if(NOT DESKTOP_FILE_VALIDATE OR NOT APPSTREAMCLI)
    message("skipped: desktop-file-validate or appstreamcli is not installed")
    return()
endif()

set(packaging ${SOURCE_DIR}/packaging)
set(problems)
execute_process(COMMAND ${DESKTOP_FILE_VALIDATE} ${packaging}/${APP_ID}.desktop
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0 OR output)
    list(APPEND problems "desktop-file-validate: ${output}")
endif()

# Pedantic notes ("P:") are told, errors, warnings and infos fail.
execute_process(COMMAND ${APPSTREAMCLI} validate --pedantic --no-net --no-color
        ${packaging}/${APP_ID}.metainfo.xml
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
message("${output}")
if(NOT result EQUAL 0 OR output MATCHES "(^|\n)[EWI]: ")
    list(APPEND problems "appstreamcli validate: ${output}")
endif()

file(READ ${packaging}/${APP_ID}.metainfo.xml metainfo)
string(REGEX MATCHALL "<image[^>]*>[^<]*</image>" images "${metainfo}")
if(NOT images)
    list(APPEND problems "the metadata names no screenshot")
endif()
foreach(image IN LISTS images)
    string(REGEX REPLACE ".*/([^/<]+)</image>" "\\1" name "${image}")
    if(NOT EXISTS ${SOURCE_DIR}/docs/guide/${name})
        list(APPEND problems "screenshot ${name} is not in docs/guide/")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}")
endif()
