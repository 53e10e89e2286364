# Installs the built tree into a scratch prefix, builds the classic programs
# against it, with find_package(rir) and with a plain compiler line and
# pkg-config, and runs them on the memory driver, keys coming from standard
# input. Expects BUILD_DIR, SOURCE_DIR, WORK_DIR, C_COMPILER, CXX_COMPILER
# and FLAGS (extra compile and link flags, such as the sanitizers the
# libraries were built with).
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
function(run)
  execute_process(COMMAND ${ARGV} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err
                  WORKING_DIRECTORY ${WORK_DIR})
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${ARGV}\n${out}\n${err}")
  endif()
  set(output "${out}" PARENT_SCOPE)
endfunction()
function(expect_exact_output command want)
  run(${CMAKE_COMMAND} -E env RIR20DRV=memory sh -c "${command}")
  if(NOT output STREQUAL "${want}")
    message(FATAL_ERROR "${command}: unexpected output: ${output}")
  endif()
endfunction()
function(expect_output command want)
  expect_exact_output("${command}" "${want}\n")
endfunction()

run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${WORK_DIR}/prefix)
run(${CMAKE_COMMAND} -S ${SOURCE_DIR} -B ${WORK_DIR}/build -DCMAKE_PREFIX_PATH=${WORK_DIR}/prefix
    "-DCMAKE_C_FLAGS=${FLAGS}" "-DCMAKE_EXE_LINKER_FLAGS=${FLAGS}")
run(${CMAKE_COMMAND} --build ${WORK_DIR}/build)
set(bin ${WORK_DIR}/build)

# The end of input reads as Return: the demo pages through to its end.
expect_output("${bin}/demo < /dev/null" "6 pages on 640 x 480 VGA, 0 checks failed")
# A key waiting stops the animation before its first frame and is read.
expect_output("printf x | ${bin}/animate" "0 frames, key 120, grid whole")
# With standard input open but silent, no key comes: it runs its frames.
# (No semicolons: CMake would split the command at them.)
expect_output("mkfifo keys
${bin}/animate 40 < keys &
exec 3> keys
wait $!" "40 frames, key 0, grid whole")

# The CMake package does not ask for SDL, which is loaded at run time.
file(READ ${WORK_DIR}/prefix/${LIBDIR}/cmake/rir/rirConfig.cmake config)
if(config MATCHES "find_dependency\\(SDL")
  message(FATAL_ERROR "rirConfig.cmake asks for SDL")
endif()

# Programs as they were published (and keythennumber, written the same
# way), built with one compiler line. An undeclared call is an error, as
# with newer compilers.
set(ENV{PKG_CONFIG_PATH} ${WORK_DIR}/prefix/${LIBDIR}/pkgconfig)
foreach(program menu typename backdrop console keythennumber loadbar textmenu)
  run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Werror=implicit-function-declaration \
             ${SOURCE_DIR}/${program}.c -o ${program} $(pkg-config --cflags --libs bgi)")
endforeach()

# Our own programs of the classic library calls, built with warnings as
# errors: random(n) is an int and random() a long, as printf's formats
# check. The POSIX program prints the C library's own sequence with the
# bgi flags as without them.
foreach(program numbers interrupts spawn posixrandom devices)
  run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Wextra -Werror \
             ${SOURCE_DIR}/${program}.c -o ${program} $(pkg-config --cflags --libs bgi)")
endforeach()
run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Wextra -Werror ${SOURCE_DIR}/posixrandom.c -o plainrandom")
run(${WORK_DIR}/plainrandom)
expect_exact_output(./posixrandom "${output}")
set(numbers "random: inside 1, repeats 1, 10 of 10 values, random(1) 0, random(0) 0
itoa: -255 ff ffffffff 101 z []
ltoa: -2147483648 1777777777777777777770
ultoa: 4294967295 wide")
expect_output(./numbers "${numbers}")
# The same in strict C90 with pedantic errors.
expect_output(${bin}/numbers "${numbers}")
expect_output(./spawn "spawn: 3 4 5 -1, nowait started 3, pid yes")
# Keys from standard input: a, then Down (an extended key, scan code 0x50).
expect_output("printf 'a\\033[B' | ./interrupts" "halves: 12 34
unknown: carry 1, ax 9900 bx 7
date: today, weekday right, time now, hundredths below 100
mouse: reset ffff 2, at 0,0 buttons 0, put at 100,50, ranged to 60,50, carry 0
keys: waiting 1, first 1e a, second 5000, shift 0")

# A text-mode menu that never sets a graphics mode reads its keys all the
# same (Down, Return, and one for its box), and piped writes no escapes.
run(sh -c "printf '\\033[B\\r\\r' | ./textmenu > textmenu.out")
expect_exact_output("tr -dc '\\033' < textmenu.out | wc -c" "0\n")
expect_output("grep -ao 'chose .*' textmenu.out | tr '\\r' '|'"
              "chose Load game, saved 1 same 1, corner 32 attr 17, window 1-80|")
# The hooked timer, the retrace, the palette ports and the key's scan code.
set(devices "timer: ticking, vector back yes
retrace: 3 frames waited
palette: 63 32 0
key: a scan 1e, absent port ff ffff
sound: done")
expect_output("printf a | ./devices" "${devices}")
expect_output("printf a | ${bin}/devices" "${devices}")

# Their own getkey, an int one and a char one, link beside kbhit and getch.
expect_output("printf '\\033[B\\033[B\\033[A\\r' | ./menu" "chose Load game after 4 keys")
expect_output("printf '\\033' | ./menu" "chose nothing after 1 keys")
expect_output("printf 'Adx\\ba\\r' | ./typename" "Hello, Ada (3 letters)")
# Text written in graphics mode is drawn and still reaches the pipe whole.
expect_output("./loadbar < /dev/null" "  0% 25% 50% 75%100%\ndone")
# A key and then a number from one pipe: scanf reads on after the key.
expect_output("printf 'x42\\n' | ./keythennumber" "key x scanf 1 n 42")
# setbkcolor shows through colour 0, which the empty screen keeps.
expect_output("./backdrop < /dev/null"
              "background 1, empty reads 0: yes, entry 0 1 = entry 1 1, after defaults 0 0\n\
No error / Invalid graphics mode")
# Piped, the console calls write their text only. (The carriage returns are
# shown as '|': the captured output would lose them.)
expect_output("printf y | ./console | tr '\\r' '|'"
              "Score: 42|\n> Again? y|\nanswer y, score ended at 19,5, now at 11,6|")
# On a terminal (script gives it one) they clear, place and colour with ANSI
# sequences, each line where the text screen has it. Escape is shown as 'E'.
run(${CMAKE_COMMAND} -E env RIR20DRV=memory sh -c
    "printf y | script -qec ./console /dev/null | tr '\\033\\r' 'E|'")
string(FIND "${output}"
       "E[2JE[1;1HE[5;10HE[0;93;44mScore: 42E[0mE[6;1H> Again? yE[7;1Hanswer y" at)
if(at EQUAL -1)
  message(FATAL_ERROR "console on a terminal: unexpected output: ${output}")
endif()

# Every name of conio.h, as C89, C99 and C11 with pedantic errors and as
# C++ (with the C library's unistd.h, and in C++ its gettext, beside it).
set(conio_names "29 calls and gettext 1, colours 120 blink 128, modes 0 1 2 3 7 64 -1, \
cursors 0 1 2, scroll 1 video 1, window from 1")
foreach(standard c89 c99 c11)
  run(sh -c "${C_COMPILER} ${FLAGS} -std=${standard} -pedantic-errors -Wall -Wextra -Werror \
             ${SOURCE_DIR}/conio_names.c -o conio_names_${standard} $(pkg-config --cflags --libs bgi)")
  expect_output(./conio_names_${standard} "${conio_names}")
endforeach()
run(sh -c "${CXX_COMPILER} ${FLAGS} -Wall -Wextra -Werror -x c++ ${SOURCE_DIR}/conio_names.c -x none \
           -o conio_names_cpp $(pkg-config --cflags --libs bgi)")
expect_output(./conio_names_cpp "${conio_names}")
# A program of the C library's gettext, built with the same line, keeps it.
run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Werror ${SOURCE_DIR}/posixgettext.c -o posixgettext \
           $(pkg-config --cflags --libs bgi)")
expect_output(./posixgettext "untranslated")
# Every name of the classic DOS library and of graphics.h's registration
# and memory calls, built as C89, C99, C11 (also with _GNU_SOURCE, under
# which the C library declares a getdate of its own) and as C++, each
# checking the classic values and answers.
set(names_checked "0 wrong, 0 null, 16 of 16 uses right")
foreach(standard "c89" "c99" "c11" "c11 -D_GNU_SOURCE")
  string(MAKE_C_IDENTIFIER "names_${standard}" binary)
  run(sh -c "${C_COMPILER} -std=${standard} ${FLAGS} -Wall -Wextra -Werror \
             ${SOURCE_DIR}/turboc_names.c -o ${binary} $(pkg-config --cflags --libs bgi)")
  expect_output(./${binary} "103 functions, 10 far names, 97 values checked: ${names_checked}")
endforeach()
run(sh -c "${CXX_COMPILER} ${FLAGS} -Wall -Wextra -Werror -x c++ ${SOURCE_DIR}/turboc_names.c \
           -x none -o names_cxx $(pkg-config --cflags --libs bgi)")
expect_output(./names_cxx "103 functions, 10 far names, 95 values checked: ${names_checked}")
# A textbook itoa of the program's own builds and links beside the classic
# calls; a POSIX program with one prints the same with the bgi flags.
run(sh -c "${C_COMPILER} -std=c89 ${FLAGS} -Wall -Wextra -Werror ${SOURCE_DIR}/kritoa.c \
           -o kritoa $(pkg-config --cflags --libs bgi)")
expect_output(./kritoa "own itoa -409, random(6) inside 1")
run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Wextra -Werror ${SOURCE_DIR}/posixnames.c -o posixnames \
           $(pkg-config --cflags --libs bgi)")
run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Wextra -Werror ${SOURCE_DIR}/posixnames.c -o plainnames")
run(${WORK_DIR}/plainnames)
expect_exact_output(./posixnames "${output}")
# The program's own _graphgetmem and _graphfreemem take the library's place:
# initgraph takes the buffer of the size set through them, closegraph gives
# it back. The linked-in driver and font register as built in.
run(sh -c "${C_COMPILER} ${FLAGS} -Wall -Wextra -Werror ${SOURCE_DIR}/graphmem.c -o graphmem \
           $(pkg-config --cflags --libs bgi)")
expect_output(./graphmem "driver 9, font 3, 2 calls, 8192 taken, 8192 given back")
