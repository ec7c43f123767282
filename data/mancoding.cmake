# Writes PAGE as BODY with man's encoding line first: '\" -*- coding: UTF-8 -*-; with CHINESE set,
# groff's Chinese settings next, so that Chinese lines break between characters, and lines
# left-adjusted, as lines without spaces cannot be stretched.
file(READ ${BODY} text)
if(CHINESE)
  string(REGEX REPLACE "(\n\\.TH[^\n]*\n)" "\\1.ad l\n" text "${text}")
  set(text ".mso zh.tmac\n${text}")
endif()
file(WRITE ${PAGE} "'\\\" -*- coding: UTF-8 -*-\n${text}")
