# Writes a man page from a program's --help, so the manual and the help never disagree:
#   cmake -DPROGRAM=path -DNAME=skemlin-cli -DSECTION=1 -DSUMMARY="..." -DVERSION=x
#         [-DSEE_ALSO="skemlin(1)"] -DOUT=file -P ManPage.cmake
# The help text goes into the page as written (one preformatted block), after a NAME
# section; roff's special characters are escaped.
foreach(_var PROGRAM NAME SECTION SUMMARY VERSION OUT)
  if(NOT DEFINED ${_var})
    message(FATAL_ERROR "ManPage.cmake needs -D${_var}=...")
  endif()
endforeach()

execute_process(COMMAND ${PROGRAM} --help OUTPUT_VARIABLE _help RESULT_VARIABLE _rc)
if(NOT _rc EQUAL 0)
  message(FATAL_ERROR "${PROGRAM} --help failed (${_rc})")
endif()

# Escapes: backslashes first, then a leading dot or apostrophe, which roff would take
# for a request, and hyphens, which man renders as typographic ones otherwise.
string(REPLACE "\\" "\\e" _help "${_help}")
string(REPLACE "-" "\\-" _help "${_help}")
string(REGEX REPLACE "(^|\n)([.'])" "\\1\\\\&\\2" _help "${_help}")
string(REPLACE "-" "\\-" _summary "${SUMMARY}")
string(TOUPPER "${NAME}" _upper)

set(_page ".\\\" Written from `${NAME} --help` when the program is built.\n")
string(APPEND _page ".TH ${_upper} ${SECTION} \"\" \"${NAME} ${VERSION}\" \"User Commands\"\n")
string(APPEND _page ".SH NAME\n${NAME} \\- ${_summary}\n")
string(APPEND _page ".SH DESCRIPTION\n.nf\n.ft CR\n${_help}.ft R\n.fi\n")
if(DEFINED SEE_ALSO)
  string(APPEND _page ".SH SEE ALSO\n${SEE_ALSO}\n")
endif()
file(WRITE ${OUT} "${_page}")
