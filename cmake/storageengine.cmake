# SQLite is the platform's alone: a source above src/platform names it nowhere, reaches no
# connection with handle(), sends the driver no command with .send(, and holds no SQL text;
# no library's CMakeLists.txt there links it. Run as a script, it checks FOLDER.
function(trovella_refuse_storage_engine folder)
    file(GLOB_RECURSE sources ${folder}/*.h ${folder}/*.cpp ${folder}/CMakeLists.txt)
    list(FILTER sources EXCLUDE REGEX "^${folder}/(platform/|CMakeLists.txt$)")
    set(sql "SELECT|INSERT|UPDATE|DELETE|CREATE|DROP|ALTER|PRAGMA|BEGIN|COMMIT|ROLLBACK")
    set(sql "${sql}|VALUES|FROM|WHERE|ORDER BY|GROUP BY")
    # A keyword in a text, followed by a blank or a bracket as in a statement.
    set(engine "[Ss][Qq][Ll][Ii][Tt][Ee]|handle\\(\\)|\\.send\\(|\"([^\"]* )?(${sql})[ (]")
    foreach(source ${sources})
        file(STRINGS ${source} found REGEX "${engine}")
        if(found)
            list(GET found 0 line)
            string(STRIP "${line}" line)
            message(FATAL_ERROR "${source} reaches the storage engine, which only platform/ "
                "may: ${line}")
        endif()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND FOLDER)
    trovella_refuse_storage_engine(${FOLDER})
endif()
