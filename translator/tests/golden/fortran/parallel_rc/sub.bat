f90 temp.f kir.for
temp
del Rfile
