[X-Y]
wavelength-value=1.5418
X_0.0