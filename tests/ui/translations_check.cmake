# The German translation is complete and current: lupdate, run over the sources as the
# translator runs it, finds no text that the .ts lacks and none that it holds in vain, and every
# text has its German. A text of the interface added without a translation fails here.
# cmake -DLUPDATE=... -DSOURCE_DIR=... -DTS=... -DWORK=... -P translations_check.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
file(COPY_FILE "${TS}" "${WORK}/quendrel_de.ts")
execute_process(
  COMMAND "${LUPDATE}" -silent -locations none -no-obsolete -target-language de_DE
          -I "${SOURCE_DIR}" ui integration app platform/qt -ts "${WORK}/quendrel_de.ts"
  WORKING_DIRECTORY "${SOURCE_DIR}"
  RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "lupdate failed: ${status}")
endif()
file(READ "${TS}" kept)
file(READ "${WORK}/quendrel_de.ts" current)
if(NOT kept STREQUAL current)
  execute_process(COMMAND diff -u "${TS}" "${WORK}/quendrel_de.ts")
  message(FATAL_ERROR "translations/quendrel_de.ts is not current: run lupdate as above and "
                      "translate what it adds")
endif()
string(FIND "${current}" "type=\"unfinished\"" unfinished)
if(NOT unfinished EQUAL -1)
  message(FATAL_ERROR "translations/quendrel_de.ts has texts without German")
endif()
