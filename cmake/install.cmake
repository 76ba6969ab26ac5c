# An installed copy keeps its content in share/wallkeep, where ContentDir looks for it.

install(TARGETS wallkeep wallkeep-standin)
install(DIRECTORY ${PROJECT_SOURCE_DIR}/content ${PROJECT_BINARY_DIR}/content DESTINATION share/wallkeep
    PATTERN tables EXCLUDE)

# Programs in the build tree reach the hand-written content through this link, from any working directory.
file(RELATIVE_PATH source_content ${PROJECT_BINARY_DIR} ${PROJECT_SOURCE_DIR}/content)
file(CREATE_LINK ${source_content} ${PROJECT_BINARY_DIR}/source-content SYMBOLIC)
