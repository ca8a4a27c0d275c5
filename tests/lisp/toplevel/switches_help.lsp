; args: -?
; exit: 1
; raw
Valid Arguments:
	-?	This help
	-tfname	Open transcript (dribble) file fname
	-v	Load verbosely
	-b	Batch mode (non-interactive)
	-w	Don't restore from tarvek.wks
	-wfname	Restore from fname
	fname	Load file fname
