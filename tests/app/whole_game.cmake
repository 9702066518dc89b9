# A whole run as a player would have it: the program plays the run scene by itself for thousands
# of frames, then its report and the stored settings it leaves behind are checked, and a second
# start over the same data folder keeps what the first stored.
#   cmake -DPROGRAM=stretchpaw -DDATA_FILE=data/world/world.json -DWORK=dir -P whole_game.cmake
foreach(var PROGRAM DATA_FILE WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "whole_game.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
set(data ${WORK}/data)

function(run_program out)
  execute_process(COMMAND ${PROGRAM} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE stdout
                  ERROR_VARIABLE stderr)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${PROGRAM} ${ARGN} failed (${rc}):\n${stdout}\n${stderr}")
  endif()
  set(${out} "${stdout}" PARENT_SCOPE)
endfunction()

# expect(MESSAGE CONDITION...): fails the check with MESSAGE unless CONDITION holds.
function(expect what)
  if(NOT (${ARGN}))
    message(FATAL_ERROR "${what}")
  endif()
endfunction()

# The first start writes the first-run values, then plays 6,000 frames (100 s) of the run with
# the cat a ghost, so that no hazard ends it early.
run_program(report --headless --scene 1 --autoplay --ghost --frames 6000 --seed 7 --data-dir ${data})
string(JSON frames GET "${report}" frames)
string(JSON scene GET "${report}" scene)
string(JSON appended GET "${report}" segmentsAppended)
string(JSON changes GET "${report}" levelChanges)
string(JSON speed GET "${report}" speed)
string(JSON distance GET "${report}" distance)
expect("the run stopped after ${frames} frames, not 6000" frames EQUAL 6000)
expect("the report names scene ${scene}, not the run" scene EQUAL 1)
expect("only ${appended} segments were appended in 100 s" appended GREATER 10)
expect("no level change in 100 s" changes GREATER_EQUAL 1)
expect("the cat ran only ${distance} units" distance GREATER 100)

# The world speeds up by the designer's step for every appended segment.
file(READ ${DATA_FILE} world)
string(JSON start GET "${world}" streamer speed)
string(JSON step GET "${world}" streamer accelerationFactor)
# speed = start - appended * step, compared in thousandths: CMake has integer arithmetic only.
foreach(value start step speed)
  string(REGEX MATCH "^(-?)([0-9]*)\\.?([0-9]*)" _ "${${value}}")
  set(sign "${CMAKE_MATCH_1}")
  set(whole "${CMAKE_MATCH_2}")
  string(SUBSTRING "${CMAKE_MATCH_3}000" 0 3 frac)
  if(whole STREQUAL "")
    set(whole 0)
  endif()
  math(EXPR milli "${whole} * 1000 + 1${frac} - 1000")
  if(sign STREQUAL "-")
    math(EXPR milli "0 - ${milli}")
  endif()
  set(${value}_milli ${milli})
endforeach()
math(EXPR expected_milli "${start_milli} - ${appended} * ${step_milli}")
math(EXPR gap "${expected_milli} - ${speed_milli}")
expect("speed ${speed} after ${appended} segments, expected ${start} - ${appended} x ${step}" gap GREATER_EQUAL -2 AND gap LESS_EQUAL 2)

# The stored settings hold the whole first-run catalogue.
run_program(dump prefs --data-dir ${data} dump)
foreach(key HasPrefs HasPref14 Money CatColor CatPosition Controls IsSkinOwned0)
  string(REGEX MATCH "(^|\n)${key}\t" found "${dump}")
  expect("the stored settings have no ${key}:\n${dump}" found)
endforeach()

# A second start over the same folder keeps what was stored.
run_program(ignored prefs --data-dir ${data} set Money 4321 --protected)
run_program(second --headless --scene 1 --autoplay --frames 600 --seed 8 --data-dir ${data})
run_program(money prefs --data-dir ${data} get Money)
string(STRIP "${money}" money)
expect("Money read ${money} after a restart; 4321 were stored" money GREATER_EQUAL 4321)
