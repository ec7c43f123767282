# Writes PAGE as BODY with man's encoding line first: '\" -*- coding: UTF-8 -*-
file(READ ${BODY} text)
file(WRITE ${PAGE} "'\\\" -*- coding: UTF-8 -*-\n${text}")
