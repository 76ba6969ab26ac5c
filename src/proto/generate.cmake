# Runs protoc over every schema and replaces only the outputs that differ, so that editing one schema (or only its
# comments) does not rebuild the users of the others. Expects PROTOC, IMPORT_ROOT and OUTPUT_ROOT.
set(staging "${OUTPUT_ROOT}.staging")
file(REMOVE_RECURSE "${staging}")
file(MAKE_DIRECTORY "${staging}")

file(GLOB_RECURSE schemas "${IMPORT_ROOT}/proto/*.proto")
execute_process(COMMAND "${PROTOC}" "-I${IMPORT_ROOT}" "--cpp_out=${staging}" ${schemas} COMMAND_ERROR_IS_FATAL ANY)

file(GLOB_RECURSE outputs RELATIVE "${staging}" "${staging}/*")
foreach(output IN LISTS outputs)
    get_filename_component(folder "${OUTPUT_ROOT}/${output}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${staging}/${output}" "${OUTPUT_ROOT}/${output}" ONLY_IF_DIFFERENT)
endforeach()
file(REMOVE_RECURSE "${staging}")
