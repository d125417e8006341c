# SPDX-FileCopyrightText: 2026 Norvanda
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into PREFIX and checks the tree: the two programs and nothing else in bin/
# (no test, benchmark or fuzz program), the desktop integration files, every icon size and the
# scalable icon, and the documents where the program looks for its guide (../share/doc/tandora/
# from bin/).
#     cmake -D BUILD_DIR=... -D SOURCE_DIR=... -D PREFIX=... -D APP_ID=... -D ICON_SIZES=...
#           -P check_install.cmake

file(REMOVE_RECURSE ${PREFIX})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX}
    OUTPUT_QUIET RESULT_VARIABLE result)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed: ${result}")
endif()

set(problems)
file(GLOB programs RELATIVE ${PREFIX}/bin ${PREFIX}/bin/*)
list(SORT programs)
if(NOT programs STREQUAL "tandora;tandora-cli")
    list(JOIN programs ", " programs)
    list(APPEND problems "bin/ holds ${programs} instead of tandora, tandora-cli")
endif()

set(doc share/doc/tandora)
set(expected
    share/applications/${APP_ID}.desktop
    share/metainfo/${APP_ID}.metainfo.xml
    share/mime/packages/${APP_ID}.xml
    ${doc}/README.md ${doc}/copyright ${doc}/LICENSES/GPL-3.0-or-later.txt)
foreach(size IN LISTS ICON_SIZES)
    list(APPEND expected share/icons/hicolor/${size}x${size}/apps/${APP_ID}.png)
endforeach()
list(APPEND expected share/icons/hicolor/scalable/apps/${APP_ID}.svg)
# Whatever docs/ holds lands in the documentation folder itself, the guide beside its pictures.
file(GLOB_RECURSE documents RELATIVE ${SOURCE_DIR}/docs ${SOURCE_DIR}/docs/*)
foreach(document IN LISTS documents)
    list(APPEND expected ${doc}/${document})
endforeach()
foreach(path IN LISTS expected)
    if(NOT EXISTS ${PREFIX}/${path})
        list(APPEND problems "missing: ${path}")
    endif()
endforeach()

file(GLOB_RECURSE installed RELATIVE ${PREFIX} ${PREFIX}/*)
foreach(path IN LISTS installed)
    if(path MATCHES "(^|/)(test_|ui_test_|bench_|fuzz_)[^/]*$")
        list(APPEND problems "installed but not for users: ${path}")
    endif()
endforeach()

if(problems)
    list(JOIN problems "\n" text)
    message(FATAL_ERROR "${text}")
endif()
