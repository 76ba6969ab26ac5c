# The benchmarks, the tests and the fuzzers.

wk_sources(benchmarks bench)
wk_program(wallkeep-bench SOURCES bench/main.cpp ${benchmarks} LINKS wk_drive benchmark::benchmark)
if(WALLKEEP_SANITIZE)
    # Benchmarks are measured in release; the sanitizers' build only runs the tests.
    set_target_properties(wallkeep-bench PROPERTIES EXCLUDE_FROM_ALL ON)
endif()

enable_testing()
wk_tests(engine LINKS wk_engine)
wk_tests(proto LINKS wk_proto wk_engine)
wk_tests(config LINKS wk_config wk_engine)
wk_tests(core LINKS wk_core)
wk_tests(standin LINKS wk_standin)
foreach(folder ui net app battle lobby growth modes base social commerce activities debug demo drive journeys)
    wk_tests(${folder} LINKS ${whole_driver})
endforeach()
add_test(NAME BattleModes COMMAND wallkeep-drive modes)
add_test(NAME Campaign COMMAND wallkeep-drive campaign --levels 3)
set_tests_properties(Campaign PROPERTIES PASS_REGULAR_EXPRESSION "campaign: 3 of 3 won, 0 errors")
# Past its last level the campaign would replay the last and count each replay a win, so more levels are refused.
add_test(NAME CampaignRefusesMoreLevelsThanTheGameHas COMMAND wallkeep-drive campaign --levels 21)
set_tests_properties(CampaignRefusesMoreLevelsThanTheGameHas PROPERTIES PASS_REGULAR_EXPRESSION
    "^wallkeep-drive: --levels 21: the campaign has 20 levels")
find_package(Python3 3.10 REQUIRED COMPONENTS Interpreter)
add_test(NAME MonkeySweep COMMAND ${Python3_EXECUTABLE} -B ${PROJECT_SOURCE_DIR}/tests/drive/monkey_sweep_test.py)
# A channel that no build of the game is for would fail every login, so the driver refuses it up front.
add_test(NAME DriveRefusesAChannelWithoutLogin COMMAND wallkeep-drive --platform -1 run -)
set_tests_properties(DriveRefusesAChannelWithoutLogin PROPERTIES PASS_REGULAR_EXPRESSION
    "--platform: no channel that logs in is called -1; the channels: WX, QQGame, ")
# A copy of the driver away from its build finds no content beside it, and says where it looked (a hard link keeps the
# copy cheap).
add_test(NAME DriveAwayFromItsContentSaysWhereItLooked COMMAND bash -c "copy=$(mktemp -d -p \"$1\") && mkdir \"$copy/bin\" && { ln \"$0\" \"$copy/bin/\" 2>/dev/null || cp \"$0\" \"$copy/bin/\"; } && \"$copy/bin/wallkeep-drive\" run - </dev/null; status=$?; rm -rf \"$copy\"; exit $status"
    $<TARGET_FILE:wallkeep-drive> ${PROJECT_BINARY_DIR}/Testing)
set_tests_properties(DriveAwayFromItsContentSaysWhereItLooked PROPERTIES PASS_REGULAR_EXPRESSION
    "^wallkeep-drive: cannot read Configs/Tables.json: looked for [^\n]*/content, [^\n]*/source-content, [^\n]*/share/wallkeep/content and found none")
# What a player meets before the game starts: a mistyped option names the way out, no display is said in the game's
# own words alone, and ./play answers --help at once before anything is built.
add_test(NAME OptionsNameHelp COMMAND wallkeep --no-such-option)
set_tests_properties(OptionsNameHelp PROPERTIES PASS_REGULAR_EXPRESSION "^wallkeep: [^\n]*--no-such-option; try --help\n$")
add_test(NAME NoDisplayInOneLine COMMAND wallkeep --data-dir ${PROJECT_BINARY_DIR}/Testing/no-display)
set_tests_properties(NoDisplayInOneLine PROPERTIES ENVIRONMENT_MODIFICATION
    "DISPLAY=unset:;WAYLAND_DISPLAY=unset:;SDL_VIDEODRIVER=unset:" PASS_REGULAR_EXPRESSION
    "^wallkeep: There is no display to open a window on[^\n]*\n$")
add_test(NAME PlayHelpBeforeBuild COMMAND bash -c "copy=$(mktemp -d) && cp play \"$copy\" && \"$copy/play\" --help; status=$?; rm -rf \"$copy\"; exit $status"
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
set_tests_properties(PlayHelpBeforeBuild PROPERTIES PASS_REGULAR_EXPRESSION "^Usage: ./play [^\n]*\n.*README.md")
# Whole runs of the game, which take minutes under the sanitizers, start first: a fresh build has no timings of its
# own yet, and would end on them alone. So do the other tests that took longest, from cmake/test_costs.txt, until the
# build's first run of ctest records its own.
set_tests_properties(BattleModes Campaign PROPERTIES COST 1000)
set(cost_data ${PROJECT_BINARY_DIR}/Testing/Temporary/CTestCostData.txt)
if(NOT EXISTS ${cost_data})
    file(STRINGS ${PROJECT_SOURCE_DIR}/cmake/test_costs.txt costs REGEX "^[^#]")
    list(JOIN costs "\n" costs)
    file(WRITE ${cost_data} "${costs}\n")
endif()
foreach(subject packet login_reply rich_text table_line)
    wk_fuzzer(${subject} LINKS wk_ui)
endforeach()
wk_fuzzer(saved_state LINKS wk_game)
wk_fuzzer(lobby_message LINKS ${whole_driver})
wk_fuzzer(economy LINKS wk_standin)
