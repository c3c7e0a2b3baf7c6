[X-Y]
wavelength-value=1e-300
sample-thickness=0.2
X_0.010=0.01
Y_0.010=4
