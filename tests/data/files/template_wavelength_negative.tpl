[X-Y]
wavelength-value=-1.5418
sample-thickness=0.2
X_0.010=0.01
Y_0.010=4
