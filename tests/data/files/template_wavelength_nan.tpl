[X-Y]
wavelength-value=nan
sample-thickness=0.2
X_0.010=0.01
Y_0.010=4
