# wk_proto: the message classes generated from the schemas in this folder, and the helpers around them.
# "proto/player/db_user.proto" becomes the header "proto/player/db_user.pb.h".
# Included from the top folder, not added as a folder of its own: ninja starts the steps that can run in the order
# that they are written, and the generated code, the longest to compile, must not be left for the end of a build.
find_package(Protobuf REQUIRED)

set(proto_folder "${CMAKE_CURRENT_LIST_DIR}")
get_filename_component(import_root "${proto_folder}" DIRECTORY)
set(generated_root "${PROJECT_BINARY_DIR}/src/proto/generated")

file(GLOB_RECURSE schemas CONFIGURE_DEPENDS RELATIVE "${import_root}" "${proto_folder}/*.proto")
file(GLOB helpers CONFIGURE_DEPENDS "${proto_folder}/*.cpp")

# The generated code is compiled in a few units of many schemas each: the protobuf headers are parsed once a unit
# instead of once a schema, and the units run side by side. A program that links any message links them all, so the
# command map can find each by name. protoc gives two of its statics the same name in every file, hence the renaming.
set(message_units 6)
set(units "")
set(index 0)
foreach(schema IN LISTS schemas)
    string(REGEX REPLACE "\\.proto$" "" stem "${schema}")
    string(MAKE_C_IDENTIFIER "${stem}" id)
    list(APPEND schema_paths "${import_root}/${schema}")
    list(APPEND generated "${generated_root}/${stem}.pb.h" "${generated_root}/${stem}.pb.cc")
    math(EXPR unit "${index} % ${message_units}")
    math(EXPR index "${index} + 1")
    string(APPEND unit_${unit}
        "#define schemas schemas_${id}\n#define file_default_instances file_default_instances_${id}\n"
        "#include \"${stem}.pb.cc\"\n#undef schemas\n#undef file_default_instances\n")
endforeach()
foreach(unit RANGE 1 ${message_units})
    math(EXPR unit "${unit} - 1")
    file(CONFIGURE OUTPUT "${generated_root}/messages_${unit}.cpp" CONTENT "${unit_${unit}}" @ONLY)
    list(APPEND units "${generated_root}/messages_${unit}.cpp")
endforeach()

add_custom_command(
    OUTPUT ${generated}
    COMMAND "${CMAKE_COMMAND}" "-DPROTOC=${Protobuf_PROTOC_EXECUTABLE}" "-DIMPORT_ROOT=${import_root}"
            "-DOUTPUT_ROOT=${generated_root}" -P "${proto_folder}/generate.cmake"
    DEPENDS ${schema_paths} "${proto_folder}/generate.cmake"
    COMMENT "Compiling the protocol schemas"
    VERBATIM)
set_source_files_properties(${generated} PROPERTIES HEADER_FILE_ONLY ON)
set_source_files_properties(${units} PROPERTIES COMPILE_OPTIONS "-w;-g0")

add_library(wk_proto STATIC ${units} ${helpers} ${generated})
target_compile_features(wk_proto PUBLIC cxx_std_20)
target_include_directories(wk_proto PUBLIC "${import_root}" "${generated_root}")
target_link_libraries(wk_proto PUBLIC wk_engine protobuf::libprotobuf)
