# Compiler settings, the compiler cache and the precompiled headers.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
set(CMAKE_CXX_FLAGS_RELEASE "")
set(CMAKE_CXX_FLAGS_DEBUG "-g")

# Prices, seeded draws and hashes depend on exact arithmetic.
set(QUORREL_FLAGS -ffp-contract=off -fwrapv -pthread -DGLM_FORCE_CTOR_INIT -DGLM_ENABLE_EXPERIMENTAL)
set(QUORREL_OPTIMISE -O2)
if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set(QUORREL_OPTIMISE -O0)
endif()
if(QUORREL_SANITIZERS)
    set(QUORREL_OPTIMISE -O1)
    list(APPEND QUORREL_FLAGS -fsanitize=${QUORREL_SANITIZERS} -fno-sanitize-recover=all -gline-tables-only)
    add_link_options(-fsanitize=${QUORREL_SANITIZERS})
endif()
if(QUORREL_FUZZERS)
    list(APPEND QUORREL_FLAGS -fsanitize=fuzzer-no-link)
endif()

# The stable sort of libstdc++ 12 uses a function that the same library marks as deprecated.
# Vectors are meant to be copied in loops.
add_compile_options(${QUORREL_FLAGS} -Wall -Wextra -Werror -Wno-missing-field-initializers
                    -Wno-missing-designated-field-initializers -Wno-deprecated-declarations -Wno-range-loop-construct)
add_link_options(-pthread -fuse-ld=mold)

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths and a checksum in place of the precompiled header let work trees share the cache.
    set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_PCH_EXTSUM=1
        CCACHE_DEPEND=1 CCACHE_SLOPPINESS=pch_defines,time_macros ${CCACHE})
endif()

# Precompiles `header`, which may only include system headers, for use with quorrel_use_precompiled().
function(quorrel_precompile name header optimise)
    set(output ${PROJECT_BINARY_DIR}/${name}.pch)
    set(compile ${CMAKE_CXX_COMPILER} -std=c++20 ${QUORREL_FLAGS} ${optimise} -x c++-header ${header})
    add_custom_command(
        OUTPUT ${output} ${output}.sum
        COMMAND ${compile} -fpch-instantiate-templates -Xclang -fno-pch-timestamp -MD -MF ${output}.d -MT ${output}
                -o ${output}
        COMMAND ${compile} -E -P -dD | sha256sum > ${output}.sum
        DEPENDS ${header}
        DEPFILE ${output}.d
        COMMENT "Precompiling ${name}")
    add_custom_target(${name} DEPENDS ${output})
    set_target_properties(${name} PROPERTIES OPTIMISE ${optimise})
endfunction()

function(quorrel_use_precompiled target name)
    get_target_property(optimise ${name} OPTIMISE)
    get_target_property(sources ${target} SOURCES)
    set(file ${PROJECT_BINARY_DIR}/${name}.pch)
    target_compile_options(${target} PRIVATE ${optimise} "SHELL:-include-pch \"${file}\"")
    set_source_files_properties(${sources} PROPERTIES OBJECT_DEPENDS ${file})
    add_dependencies(${target} ${name})
endfunction()

quorrel_precompile(precompiled ${PROJECT_SOURCE_DIR}/src/precompiled.h ${QUORREL_OPTIMISE})
