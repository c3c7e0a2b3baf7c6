[X-Y]
wavelength-value=1e300
sample-thickness=0.2
X_0.000=0
Y_0.000=4
