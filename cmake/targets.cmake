# How libraries and programs are declared. Sources are globbed, so a new file edits no list.

# What the programs find beside themselves: `authored` is assets/, `generated` is made by the build.
set(QUORREL_DATA ${PROJECT_BINARY_DIR}/data)
set(QUORREL_GENERATED ${QUORREL_DATA}/generated)
file(MAKE_DIRECTORY ${QUORREL_GENERATED})
file(RELATIVE_PATH authored ${QUORREL_DATA} ${PROJECT_SOURCE_DIR}/assets)
file(CREATE_LINK ${authored} ${QUORREL_DATA}/authored SYMBOLIC)

# Everything under data/generated. A step that makes some of it adds itself with add_dependencies(content ...).
add_custom_target(content ALL)

function(quorrel_glob variable folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${variable} ${sources} PARENT_SCOPE)
endfunction()

# A library of all sources in `folder` but main.cpp and those below the EXCLUDE folders, whose headers are included as
# "<PREFIX>/...", the folder's name by default. Only targets that link it can see them, which is what keeps includes
# pointing one way. It is always linked whole, because components and commands register themselves and nothing else
# refers to them.
function(quorrel_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "PRECOMPILED;PREFIX" "PUBLIC;PRIVATE;EXCLUDE")
    cmake_path(ABSOLUTE_PATH folder)
    if(NOT arg_PREFIX)
        cmake_path(GET folder FILENAME arg_PREFIX)
    endif()
    quorrel_glob(sources ${folder})
    list(REMOVE_ITEM sources ${folder}/main.cpp)
    foreach(excluded ${arg_EXCLUDE})
        list(FILTER sources EXCLUDE REGEX "^${folder}/${excluded}/")
    endforeach()

    # Made afresh, so that a folder that an earlier configuration linked in here is seen no longer.
    set(includes ${PROJECT_BINARY_DIR}/include/${name})
    file(REMOVE_RECURSE ${includes})
    cmake_path(GET arg_PREFIX PARENT_PATH parent)
    file(MAKE_DIRECTORY ${includes}/${parent})
    file(CREATE_LINK ${folder} ${includes}/${arg_PREFIX} SYMBOLIC)

    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${includes})
    target_link_libraries(${name} INTERFACE ${arg_PUBLIC})
    if(NOT sources)
        return()
    endif()
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    add_library(${name}_objects OBJECT ${sources})
    target_include_directories(${name}_objects PRIVATE ${includes})
    target_link_libraries(${name}_objects PRIVATE ${arg_PUBLIC} ${arg_PRIVATE})
    quorrel_use_precompiled(${name}_objects ${arg_PRECOMPILED})
    target_link_libraries(${name} INTERFACE $<TARGET_OBJECTS:${name}_objects>)
    foreach(library ${arg_PRIVATE})
        target_link_libraries(${name} INTERFACE $<LINK_ONLY:${library}>)
    endforeach()
endfunction()

# A program of the given sources.
function(quorrel_program name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "PRECOMPILED" "SOURCES;LINKS")
    if(NOT arg_PRECOMPILED)
        set(arg_PRECOMPILED precompiled)
    endif()
    add_executable(${name} ${arg_SOURCES})
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    quorrel_use_precompiled(${name} ${arg_PRECOMPILED})
endfunction()
