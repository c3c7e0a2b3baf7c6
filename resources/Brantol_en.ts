<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>DataFileAccess</name>
    <message>
        <source>/wavelengths_user_de.txt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>/data/wavelengths_de.txt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>/data/pars_de.txt</source>
        <translation>/data/pars_en.txt</translation>
    </message>
    <message>
        <source>/data/parsAutoFit_de.txt</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Liste der Wellenlaengen
"wavelengths_de.txt"
konnte nicht geladen werden.
Es wird daher die Standard-
Wellenlaenge verwendet.</source>
        <translation>The list of wavelengths
"wavelengths_de.txt"
could not be loaded.
The standard
wavelength is used instead.</translation>
    </message>
    <message>
        <source>---Diese Datei darf ab Zeile 7 manuell veraendert werden.---
</source>
        <translation>---This file may be edited by hand from line 7 on.---
</translation>
    </message>
    <message>
        <source>---Untenstehendes Format ist unbedingt einzuhalten, sonst koennen beim Laden der Datei Abstuerze und Datenverlust auftreten!---
</source>
        <translation>---The format below must be kept, otherwise loading the file can cause crashes and data loss!---
</translation>
    </message>
    <message>
        <source>---Format: "Bezeichung;Wellenlaenge in Å mit Punkt als Dezimaltrennzeichen"---
</source>
        <translation>---Format: "name;wavelength in Å with a point as decimal separator"---
</translation>
    </message>
    <message>
        <source>---Bezeichnung = " " (Leerzeichen) wird als "keine Bezeichnung" behandelt.---
</source>
        <translation>---Name = " " (blank) is treated as "no name".---
</translation>
    </message>
    <message>
        <source>---Soll keine Bezeichnung verwendet werden, ist das Leerzeichen zwingend anzugeben.---
</source>
        <translation>---If no name is to be used, the blank must be given.---
</translation>
    </message>
    <message>
        <source>Die benutzerdefinierten Wellenlaengen
konnten nicht gespeichert werden.</source>
        <translation>The user-defined wavelengths
could not be saved.</translation>
    </message>
    <message>
        <source>X-Y-Datei (*.xy)</source>
        <translation>X-Y file (*.xy)</translation>
    </message>
    <message>
        <source>Bitmap (*.bmp);;JPEG-Datei (*.jpg);;PNG-Datei (*.png)</source>
        <translation>Bitmap (*.bmp);;JPEG file (*.jpg);;PNG file (*.png)</translation>
    </message>
</context>
<context>
    <name>DataStorage</name>
    <message>
        <source>Messwerte laden</source>
        <translation>Load measured data</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>Measured data</translation>
    </message>
    <message>
        <source>aktuelle Messkurve als X-Y-Datei speichern</source>
        <translation>Save current measured curve as X-Y file</translation>
    </message>
    <message>
        <source>aktuelle Anpassungskurve als X-Y-Datei speichern</source>
        <translation>Save current fit curve as X-Y file</translation>
    </message>
    <message>
        <source>aktuelle Fehlerkurve als X-Y-Datei speichern</source>
        <translation>Save current deviation curve as X-Y file</translation>
    </message>
</context>
<context>
    <name>Deviation</name>
    <message>
        <source>Darstellung der Abweichungen</source>
        <translation>Deviations</translation>
    </message>
    <message>
        <source>Interpolation der Punkte anzeigen</source>
        <translation>Show interpolation of the points</translation>
    </message>
    <message>
        <source>Darstellung aktualisieren</source>
        <translation>Update plot</translation>
    </message>
    <message>
        <source>Änderungen des Plots im Hauptfenster folgen</source>
        <translation>Follow changes of the plot in the main window</translation>
    </message>
    <message>
        <source>aktuellen Plot als Bild speichern</source>
        <translation>Save current plot as image</translation>
    </message>
    <message>
        <source>Abweichungen als X-Y-Datei speichern</source>
        <translation>Save deviations as X-Y file</translation>
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation>Close window</translation>
    </message>
    <message>
        <source>relative Abweichung in Prozent</source>
        <translation>relative deviation in percent</translation>
    </message>
    <message>
        <source>Speichern des aktuellen Plots als Bild fehlgeschlagen</source>
        <translation>Saving the current plot as image failed</translation>
    </message>
    <message>
        <source>Speichern der aktuellen Abweichungskurve als X-Y-Datei fehlgeschlagen</source>
        <translation>Saving the current deviation curve as X-Y file failed</translation>
    </message>
</context>
<context>
    <name>Dialog_FileConversion</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation>Brantol - Ostemira</translation>
    </message>
    <message>
        <source>Datenformat der Rohdaten einstellen</source>
        <translation>Set the data format of the raw data</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>2theta [°]</source>
        <translation>2theta [°]</translation>
    </message>
    <message>
        <source>s [1/nm]</source>
        <translation>s [1/nm]</translation>
    </message>
    <message>
        <source>s [1/Å]</source>
        <translation>s [1/Å]</translation>
    </message>
    <message>
        <source>Intensität (linear)</source>
        <translation>intensity (linear)</translation>
    </message>
    <message>
        <source>log10(Intensität)</source>
        <translation>log10(intensity)</translation>
    </message>
    <message>
        <source>gegen</source>
        <translation>versus</translation>
    </message>
</context>
<context>
    <name>Dialog_name</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation>Brantol - Ostemira</translation>
    </message>
    <message>
        <source>Name der/des ? eingeben</source>
        <translation>Enter the name of the ?</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>INIFileAccess</name>
    <message>
        <source>/data/pars-defaultValues_de.txt</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>KernelSession</name>
    <message>
        <source>Parameter ohne Ergebnis behalten ihre Startwerte.</source>
        <translation>Parameters without a result keep their start values.</translation>
    </message>
    <message>
        <source>Der Kernel wird in den Einstellungen gewählt (Optionen &gt; Einstellungen..., Strg+P).</source>
        <translation>The kernel is chosen in the settings (Options &gt; Settings..., Ctrl+P).</translation>
    </message>
    <message>
        <source>Der Kernel "%1" konnte nicht gestartet werden.</source>
        <translation>The kernel "%1" could not be started.</translation>
    </message>
    <message>
        <source>Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.</source>
        <translation>The list of kernel symbols does not hold all %1 names.</translation>
    </message>
    <message>
        <source>Schritt %1 ("%2"): </source>
        <translation>Step %1 ("%2"): </translation>
    </message>
    <message>
        <source>Der Kernel hat die Verbindung beendet, bevor er alle Werte geliefert hat.</source>
        <translation>The kernel closed the link before it had delivered all values.</translation>
    </message>
    <message>
        <source>Für %1 kam keine Zahl zurück (Antwort: "%2").</source>
        <translation>No number came back for %1 (answer: "%2").</translation>
    </message>
    <message>
        <source>Der Kernelpfad "%1" enthält ein Anführungszeichen; ein solcher Pfad wird nicht gestartet.</source>
        <translation>The kernel path "%1" contains a double quote; such a path is not started.</translation>
    </message>
    <message>
        <source>Der Kernel hat nicht innerhalb von %L1 s geantwortet und wurde beendet.</source>
        <translation>The kernel did not answer within %L1 s and has been ended.</translation>
    </message>
    <message>
        <source>im Modell</source>
        <translation>in the model</translation>
    </message>
    <message>
        <source>bei den Grenzen von %1</source>
        <translation>in the bounds of %1</translation>
    </message>
    <message>
        <source>beim Startwert von %1</source>
        <translation>in the start value of %1</translation>
    </message>
    <message>
        <source>in der Bedingung "%1"</source>
        <translation>in the condition "%1"</translation>
    </message>
    <message>
        <source>Der Kernel meldet einen Fehler: %1</source>
        <translation>The kernel reports an error: %1</translation>
    </message>
    <message>
        <source>Der Kernel meldet einen Fehler %1: %2</source>
        <translation>The kernel reports an error %1: %2</translation>
    </message>
    <message>
        <source>Meldung des Kernels: %1</source>
        <translation>Message of the kernel: %1</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation>Brantol - Ostemira</translation>
    </message>
    <message>
        <source>min:</source>
        <translation>min:</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation>0.000</translation>
    </message>
    <message>
        <source>max:</source>
        <translation>max:</translation>
    </message>
    <message>
        <source>100.000</source>
        <translation>100.000</translation>
    </message>
    <message>
        <source>1000.000</source>
        <translation>1000.000</translation>
    </message>
    <message>
        <source>Autoskalierung
der Y-Achse</source>
        <translation>Autoscale
the y axis</translation>
    </message>
    <message>
        <source>Ausdünnungsfaktor (berechne nur jeden x. Punkt)   x = </source>
        <translation>Thinning factor (compute only every x-th point)   x = </translation>
    </message>
    <message>
        <source>aktualisiere Fit</source>
        <translation>update fit</translation>
    </message>
    <message>
        <source>Datensatz laden</source>
        <translation>Load data set</translation>
    </message>
    <message>
        <source>Messwerte zeichnen</source>
        <translation>Draw measured data</translation>
    </message>
    <message>
        <source>Anpassung zeichnen</source>
        <translation>Draw fit</translation>
    </message>
    <message>
        <source>Abweichung darstellen (sep. Fenster)</source>
        <translation>Show deviation (sep. window)</translation>
    </message>
    <message>
        <source>alle Kurven zeichnen</source>
        <translation>Draw all curves</translation>
    </message>
    <message>
        <source>Auto-Anpassung</source>
        <translation>Auto fit</translation>
    </message>
    <message>
        <source>Parameterliste ausgeben</source>
        <translation>Output parameter list</translation>
    </message>
    <message>
        <source>aktuellen Plot als Bild speichern</source>
        <translation>Save current plot as image</translation>
    </message>
    <message>
        <source>Messkurve als X-Y-Datei speichern</source>
        <translation>Save measured curve as X-Y file</translation>
    </message>
    <message>
        <source>Anpassungskurve als X-Y-Datei speichern</source>
        <translation>Save fit curve as X-Y file</translation>
    </message>
    <message>
        <source>Diffraktometerradius [cm]</source>
        <translation>Diffractometer radius [cm]</translation>
    </message>
    <message>
        <source>26.000</source>
        <translation>26.000</translation>
    </message>
    <message>
        <source>Dicke der Probe [cm]</source>
        <translation>Sample thickness [cm]</translation>
    </message>
    <message>
        <source>0.1</source>
        <translation>0.1</translation>
    </message>
    <message>
        <source>pass-band b [Å]</source>
        <translation>pass-band b [Å]</translation>
    </message>
    <message>
        <source>0.002</source>
        <translation>0.002</translation>
    </message>
    <message>
        <source>Divergenzwinkel [°]</source>
        <translation>Divergence angle [°]</translation>
    </message>
    <message>
        <source>0.5</source>
        <translation>0.5</translation>
    </message>
    <message>
        <source>bestrahlte Länge [cm]</source>
        <translation>Irradiated length [cm]</translation>
    </message>
    <message>
        <source>0.7</source>
        <translation>0.7</translation>
    </message>
    <message>
        <source>Optionen für Anpassungskurve</source>
        <translation>Options for the fit curve</translation>
    </message>
    <message>
        <source>Verwende Q (sek. Monochromation)</source>
        <translation>Use Q (sec. monochromation)</translation>
    </message>
    <message>
        <source>Verwende A (Faktor für Absorption)</source>
        <translation>Use A (absorption factor)</translation>
    </message>
    <message>
        <source>Verwende Anpassung der Steigung</source>
        <translation>Use slope adjustment</translation>
    </message>
    <message>
        <source>Verwende Korr. für automat. Blende</source>
        <translation>Use corr. for automatic slit</translation>
    </message>
    <message>
        <source>Datenkorrektur</source>
        <translation>Data correction</translation>
    </message>
    <message>
        <source>Korrektur der Lage(n)</source>
        <translation>Correction of position(s)</translation>
    </message>
    <message>
        <source>+Dz</source>
        <translation>+Dz</translation>
    </message>
    <message>
        <source>D2thtx</source>
        <translation>D2thtx</translation>
    </message>
    <message>
        <source>Korrektur der Intensität(en)</source>
        <translation>Correction of intensity(ies)</translation>
    </message>
    <message>
        <source>Absorption nach Lambert-Beer</source>
        <translation>Absorption after Lambert-Beer</translation>
    </message>
    <message>
        <source>pragmatischer Ansatz</source>
        <translation>pragmatic approach</translation>
    </message>
    <message>
        <source>Anodenmaterial / Wellenlänge [Å]</source>
        <translation>Anode material / wavelength [Å]</translation>
    </message>
    <message>
        <source>aktuellen Eintrag hinzufügen</source>
        <translation>Add current entry</translation>
    </message>
    <message>
        <source>aktuellen Eintrag speichern</source>
        <translation>Save current entry</translation>
    </message>
    <message>
        <source>aktuellen Eintrag löschen</source>
        <translation>Delete current entry</translation>
    </message>
    <message>
        <source>Konzentration des ungeordneten Kohlenstoffes</source>
        <translation>Concentration of disordered carbon</translation>
    </message>
    <message>
        <source>cno</source>
        <translation>cno</translation>
    </message>
    <message>
        <source>10.000</source>
        <translation>10.000</translation>
    </message>
    <message>
        <source>1.000</source>
        <translation>1.000</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>5.000</source>
        <translation>5.000</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Formfaktor für die Berechnung von ‹N›, N*, Lc, kapc</source>
        <translation>Form factor for the calculation of ‹N›, N*, Lc, kapc</translation>
    </message>
    <message>
        <source>mu</source>
        <translation>mu</translation>
    </message>
    <message>
        <source>beta</source>
        <translation>beta</translation>
    </message>
    <message>
        <source>durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]</source>
        <translation>Mean distance of the graphene layers in the stacks [Å]</translation>
    </message>
    <message>
        <source>a3</source>
        <translation>a3</translation>
    </message>
    <message>
        <source>Differenz zwischen a3 und a3min [Å]</source>
        <translation>Difference between a3 and a3min [Å]</translation>
    </message>
    <message>
        <source>da3</source>
        <translation>da3</translation>
    </message>
    <message>
        <source>Standardabweichung des Abstands der Graphene in den Stapeln [Å]</source>
        <translation>Standard deviation of the graphene distance in the stacks [Å]</translation>
    </message>
    <message>
        <source>sig3</source>
        <translation>sig3</translation>
    </message>
    <message>
        <source>Parameter für thermische Bewegung [Å]</source>
        <translation>Parameter for thermal motion [Å]</translation>
    </message>
    <message>
        <source>u3</source>
        <translation>u3</translation>
    </message>
    <message>
        <source>Einheitlichkeit der Stapel</source>
        <translation>Uniformity of the stacks</translation>
    </message>
    <message>
        <source>eta</source>
        <translation>eta</translation>
    </message>
    <message>
        <source>Formfaktor für die Berechnung von La, ‹l›, kapa</source>
        <translation>Form factor for the calculation of La, ‹l›, kapa</translation>
    </message>
    <message>
        <source>nu</source>
        <translation>nu</translation>
    </message>
    <message>
        <source>alpha</source>
        <translation>alpha</translation>
    </message>
    <message>
        <source>Standardabweichung der nächste-Nachbar-Verteilung</source>
        <translation>Standard deviation of the nearest-neighbour distribution</translation>
    </message>
    <message>
        <source>sig1</source>
        <translation>sig1</translation>
    </message>
    <message>
        <source>durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]</source>
        <translation>Mean carbon-carbon bond length [Å]</translation>
    </message>
    <message>
        <source>lcc</source>
        <translation>lcc</translation>
    </message>
    <message>
        <source>Vorzugsorientierungs-Parameter</source>
        <translation>Preferred-orientation parameter</translation>
    </message>
    <message>
        <source>q</source>
        <translation>q</translation>
    </message>
    <message>
        <source>Konzentration des ungeordneten Stickstoffs</source>
        <translation>Concentration of disordered nitrogen</translation>
    </message>
    <message>
        <source>cN</source>
        <translation>cN</translation>
    </message>
    <message>
        <source>Konzentration des ungeordneten Sauerstoffs</source>
        <translation>Concentration of disordered oxygen</translation>
    </message>
    <message>
        <source>cO</source>
        <translation>cO</translation>
    </message>
    <message>
        <source>Anisotropiefaktor des Atomformfaktors von Kohlenstoff</source>
        <translation>Anisotropy factor of the atomic form factor of carbon</translation>
    </message>
    <message>
        <source>dan</source>
        <translation>dan</translation>
    </message>
    <message>
        <source>Normalisierungskonstante</source>
        <translation>Normalisation constant</translation>
    </message>
    <message>
        <source>k</source>
        <translation>k</translation>
    </message>
    <message>
        <source>Parameter für Verschiebung der Kurve</source>
        <translation>Parameter for shifting the curve</translation>
    </message>
    <message>
        <source>const1</source>
        <translation>const1</translation>
    </message>
    <message>
        <source>const2</source>
        <translation>const2</translation>
    </message>
    <message>
        <source>Parameter für Anpassung der Steigung</source>
        <translation>Parameter for slope adjustment</translation>
    </message>
    <message>
        <source>g</source>
        <translation>g</translation>
    </message>
    <message>
        <source>Absorptionsfaktor</source>
        <translation>Absorption factor</translation>
    </message>
    <message>
        <source>mue_ab</source>
        <translation>mue_ab</translation>
    </message>
    <message>
        <source>Parameter für Absorptionskorrektur nach pragmatischem Ansatz</source>
        <translation>Parameter for absorption correction after the pragmatic approach</translation>
    </message>
    <message>
        <source>p</source>
        <translation>p</translation>
    </message>
    <message>
        <source>Parameter für Korrektur der Lagen nach D2thtx</source>
        <translation>Parameter for position correction after D2thtx</translation>
    </message>
    <message>
        <source>R</source>
        <translation>R</translation>
    </message>
    <message>
        <source>t</source>
        <translation>t</translation>
    </message>
    <message>
        <source>Lc = a3 * (mu+1) / beta </source>
        <translation>Lc = a3 * (mu+1) / beta </translation>
    </message>
    <message>
        <source>La = (nu+1) / alpha </source>
        <translation>La = (nu+1) / alpha </translation>
    </message>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Vorlagen</source>
        <translation>Templates</translation>
    </message>
    <message>
        <source>Neu</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation>Ctrl+N</translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation>Ctrl+O</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation>Ctrl+S</translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation>Save as</translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation>Ctrl+Shift+S</translation>
    </message>
    <message>
        <source>Speichern als Vorlage</source>
        <translation>Save as template</translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation>Ctrl+T</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Quit</translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation>Ctrl+Q</translation>
    </message>
    <message>
        <source>einfacher Modus</source>
        <translation>Simple mode</translation>
    </message>
    <message>
        <source>automatische Neuberechnung der Anpassungskurve</source>
        <translation>Automatic recomputation of the fit curve</translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Einstellungen (sep. Fenster)</source>
        <translation>Settings (sep. window)</translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation>Ctrl+P</translation>
    </message>
    <message>
        <source>Vorlage (erneut) wählen</source>
        <translation>Choose template (again)</translation>
    </message>
    <message>
        <source>Werte zurück auf Vorlage</source>
        <translation>Values back to template</translation>
    </message>
    <message>
        <source>Laden der Programmeinstellungen (teilweise) fehlgeschlagen!
Es werden (teilweise) Standardeinstellungen verwendet.</source>
        <translation>Loading the program settings failed (partly)!
Default settings are used (partly).</translation>
    </message>
    <message>
        <source>Log (Intensitaet [arb. unit])</source>
        <translation>Log (intensity [arb. unit])</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Standardwerte "pars-defaultValues_de.txt"
konnte nicht geladen werden.
Aus diesem Grund werden die Parameter auf programmintere
Standardwerte gesetzt.
Diese Werten entsprechen nicht den in der Textdatei
hinterlegten, sinnvollen Werten!</source>
        <translation>The list of parameter default values "pars-defaultValues_de.txt"
could not be loaded.
The parameters are therefore set to the program's internal
default values.
These values do not correspond to the sensible values
stored in the text file!</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Bedeutungen "pars_de.txt"
konnte nicht geladen werden.
Es ist daher keine Ausgabe einer Parameter-Liste moeglich.
Auch das Laden und Speichern von NGC/TPL-Dateien
ist nicht moeglich.
Zudem koennen die Standardwerte nicht gelesen werden.</source>
        <translation>The list of parameter meanings "pars_en.txt"
could not be loaded.
No parameter list can therefore be output.
Loading and saving NGC/TPL files
is not possible either.
Moreover, the default values cannot be read.</translation>
    </message>
    <message>
        <source>Die Wellenlaenge "%1" ist ungueltig.
Es wird stattdessen die Wellenlaenge "%2" verwendet.</source>
        <translation>The wavelength "%1" is invalid.
The wavelength "%2" is used instead.</translation>
    </message>
    <message>
        <source>Speichern der Programmeinstellungen fehlgeschlagen!</source>
        <translation>Saving the program settings failed!</translation>
    </message>
    <message>
        <source>Moechten Sie die aktuelle Anpassung speichern?</source>
        <translation>Do you want to save the current fit?</translation>
    </message>
    <message>
        <source>Datensatz laden  ---  aktuell geladen: </source>
        <translation>Load data set  ---  currently loaded: </translation>
    </message>
    <message>
        <source>Es sind keine Messwerte geladen.
Moechten Sie diese jetzt laden?</source>
        <translation>No measured data are loaded.
Do you want to load them now?</translation>
    </message>
    <message>
        <source>Die Darstellung von Abweichungen ist nur moeglich,
wenn sowohl die Messwerte als auch die Anpassung
dargestellt werden!</source>
        <translation>Deviations can only be shown
when both the measured data and the fit
are drawn!</translation>
    </message>
    <message>
        <source>Speichern des aktuellen Plots als Bild fehlgeschlagen</source>
        <translation>Saving the current plot as image failed</translation>
    </message>
    <message>
        <source>Es wird keine Messkurve angezeigt.
Diese Funktion kann nur bei sichtbarer
Messkurve genutzt werden.</source>
        <translation>No measured curve is shown.
This function can only be used while
the measured curve is visible.</translation>
    </message>
    <message>
        <source>Speichern der aktuellen Messkurve als X-Y-Datei fehlgeschlagen</source>
        <translation>Saving the current measured curve as X-Y file failed</translation>
    </message>
    <message>
        <source>Es wird keine Anpassungskurve angezeigt.
Diese Funktion kann nur bei sichtbarer
Anpassungskurve genutzt werden.</source>
        <translation>No fit curve is shown.
This function can only be used while
the fit curve is visible.</translation>
    </message>
    <message>
        <source>Speichern der aktuellen Anpassungskurve als X-Y-Datei fehlgeschlagen</source>
        <translation>Saving the current fit curve as X-Y file failed</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Bedeutungen ist unvollstaendig.
Die Parameterliste kann nicht ausgegeben werden.</source>
        <translation>The list of parameter meanings is incomplete.
The parameter list cannot be output.</translation>
    </message>
    <message>
        <source>Liste der Parameter ausgeben</source>
        <translation>Output the list of parameters</translation>
    </message>
    <message>
        <source>Textdatei (*.txt)</source>
        <translation>Text file (*.txt)</translation>
    </message>
    <message>
        <source>Ausgabe der Parameterliste fehlgeschlagen</source>
        <translation>Output of the parameter list failed</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Standardwerte "pars-defaultValues_de.txt"
konnte nicht geladen werden.
Die zuvor eingestellten Werte werden daher beibehalten sofern
diese nicht durch Laden einer NGC-Datei ueberschrieben werden.</source>
        <translation>The list of parameter default values "pars-defaultValues_de.txt"
could not be loaded.
The values set before are therefore kept unless
they are overwritten by loading an NGC file.</translation>
    </message>
    <message>
        <source>Laden der Parameter fehlgeschlagen</source>
        <translation>Loading the parameters failed</translation>
    </message>
    <message>
        <source>Die zur Anpassung gehoerigen Messwerte wurden nicht gefunden. Moechten Sie diese neu laden?</source>
        <translation>The measured data belonging to the fit were not found. Do you want to load them anew?</translation>
    </message>
    <message>
        <source>Speichern der Parameter fehlgeschlagen</source>
        <translation>Saving the parameters failed</translation>
    </message>
    <message>
        <source>Speichern der Vorlage fehlgeschlagen!
Es wurde eventuell eine fehlerhafte Datei erzeugt,
die keinesfalls verwendet werden darf!</source>
        <translation>Saving the template failed!
A faulty file may have been written,
which must not be used in any case!</translation>
    </message>
    <message>
        <source>Speichern der Vorlage fehlgeschlagen!
Fuer die Wellenlaenge %1 kann keine Vorlage
berechnet werden. Es wurde keine Datei geschrieben.</source>
        <translation>Saving the template failed!
No template can be computed
for the wavelength %1. No file was written.</translation>
    </message>
    <message>
        <source>Laden der Messwerte fehlgeschlagen</source>
        <translation>Loading the measured data failed</translation>
    </message>
    <message>
        <source>Ungueltiges Eingabeformat!
Die Wellenlaenge wurde
nicht hinzugefuegt.</source>
        <translation>Invalid input format!
The wavelength was
not added.</translation>
    </message>
    <message>
        <source>Die hinzuzufuegende Wellenlaenge
ist bereits vorhanden!</source>
        <translation>The wavelength to be added
is already in the list!</translation>
    </message>
    <message>
        <source>Ungueltiges Eingabeformat!
Die Wellenlaenge wurde
nicht gespeichert.</source>
        <translation>Invalid input format!
The wavelength was
not saved.</translation>
    </message>
    <message>
        <source>Die zu speichernde Wellenlaenge
ist bereits vorhanden!</source>
        <translation>The wavelength to be saved
is already in the list!</translation>
    </message>
    <message>
        <source>Die Wellenlaenge "%1" der Anpassung wird verwendet,
aber nicht in die Liste der Wellenlaengen aufgenommen:
ihre Bezeichnung enthaelt ein Zeichen, das die Liste
nicht speichern kann.</source>
        <translation>The fit's wavelength "%1" is used,
but not added to the list of wavelengths:
its name holds a character that the list
cannot store.</translation>
    </message>
    <message>
        <source>Die automatische Anpassung ist nur moeglich,
wenn sowohl die Messwerte als auch die
Anpassung dargestellt werden!</source>
        <translation>Automatic fitting is only possible
while both the measured values and the
fit are shown!</translation>
    </message>
    <message>
        <source>Die Vorlage Nr. %1 konnte nicht gelesen werden.
Die aktuellen Werte bleiben unveraendert.</source>
        <translation>Template no. %1 could not be read.
The current values are kept.</translation>
    </message>
    <message>
        <source>Fuer das gewaehlte Template ist der Absorptionsfaktor
fuer die Anpassungskurve aktiviert. Bei Beibehaltung
wird die Intensitaetskorrektur der Messwerte deaktiviert.
Soll der Absorptionsfaktor beibehalten werden?</source>
        <translation>The template chosen has the absorption factor
of the fit curve switched on. Keeping it
switches the intensity correction of the measured data off.
Should the absorption factor be kept?</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Namen
fuer die automatische Anpassung
&quot;parsAutoFit_de.txt&quot; konnte nicht geladen werden.
Es ist daher keine automatische Anpassung moeglich.</source>
        <translation>The list of parameter names
for the automatic fitting
&quot;parsAutoFit_de.txt&quot; could not be loaded.
Automatic fitting is therefore not possible.</translation>
    </message>
</context>
<context>
    <name>ParameterFileAccess</name>
    <message>
        <source>WARNUNG</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WARNUNG1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>---Diese Datei darf nicht manuell veraendert werden!---</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>WARNUNG2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>---Manuelle Aenderungen koennen beim Laden der Datei Abstuerze und Datenverlust verursachen!---</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter-Beginn</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>HINWEIS</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nach diesem Hinweis folgen die Werte der Anpassungs-Parameter mit Schieberegler mit je einer Gruppe fuer jeden Parameter.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter-Ende</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nach diesem Hinweis folgen alle anderen Parameter in entsprechenden Gruppen.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter oeffnen</source>
        <translation>Open parameters</translation>
    </message>
    <message>
        <source>Parameter (*.ngc)</source>
        <translation>Parameters (*.ngc)</translation>
    </message>
    <message>
        <source>Parameter speichern</source>
        <translation>Save parameters</translation>
    </message>
    <message>
        <source>Nach diesem Hinweis folgen die Werte fuer die Optionen der Anpassungskurve in einer Gruppe gefolgt vom Namen der Vorlage.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nach diesem Hinweis folgen die X-Y-Werte der Vorlage mit der zugehoerigen Wellenlaenge / Probendicke.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlage speichern</source>
        <translation>Save template</translation>
    </message>
    <message>
        <source>Vorlage (*.tpl)</source>
        <translation>Template (*.tpl)</translation>
    </message>
    <message>
        <source>Name der Vorlage eingeben</source>
        <translation>Enter the name of the template</translation>
    </message>
    <message>
        <source>kein</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>ParameterSet</name>
    <message>
        <source>Bei Werten von mu &gt; 10 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Es ist daher sinnvoller beta anzupassen.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (10) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of mu &gt; 10 problems such as
poles in the fit curve can occur.
It is therefore better to adjust beta.
Do you want to allow larger values anyway?
[Yes]: allow larger values
[No]: set to the recommended maximum (10)
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von da3 &gt; 1 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (1) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of da3 &gt; 1 problems such as
poles in the fit curve can occur.
Do you want to allow larger values anyway?
[Yes]: allow larger values
[No]: set to the recommended maximum (1)
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von sig3 &gt; 2 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (2) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of sig3 &gt; 2 problems such as
poles in the fit curve can occur.
Do you want to allow larger values anyway?
[Yes]: allow larger values
[No]: set to the recommended maximum (2)
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von nu &gt; 20 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Es ist daher sinnvoller alpha anzupassen.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (20) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of nu &gt; 20 problems such as
poles in the fit curve can occur.
It is therefore better to adjust alpha.
Do you want to allow larger values anyway?
[Yes]: allow larger values
[No]: set to the recommended maximum (20)
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch a3 auf diesen Wert setzen?
[Ja]: a3 auf diesen Wert setzen
[Nein]: a3 auf empfohlenen Minimalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of a3min (= a3-da3) &lt; 2.7 problems
with the fit curve can occur.
Do you want to set a3 to this value anyway?
[Yes]: set a3 to this value
[No]: set a3 to the recommended minimum
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch sig3 auf diesen Wert setzen?
[Ja]: sig3 auf diesen Wert setzen
[Nein]: sig3 auf empfohlenen Maximalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of da3/sig3 &lt;= 0.3 problems
with the fit curve can occur.
Do you want to set sig3 to this value anyway?
[Yes]: set sig3 to this value
[No]: set sig3 to the recommended maximum
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 und da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of a3min (= a3-da3) &lt; 2.7 and da3/sig3 &lt;= 0.3 problems
with the fit curve can occur.
Do you want to set da3 to this value anyway?
[Yes]: set da3 to this value
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of a3min (= a3-da3) &lt; 2.7 problems
with the fit curve can occur.
Do you want to set da3 to this value anyway?
[Yes]: set da3 to this value
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Nein]: da3 auf empfohlenen Maximalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of a3min (= a3-da3) &lt; 2.7 problems
with the fit curve can occur.
Do you want to set da3 to this value anyway?
[Yes]: set da3 to this value
[No]: set da3 to the recommended maximum
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of da3/sig3 &lt;= 0.3 problems
with the fit curve can occur.
Do you want to set da3 to this value anyway?
[Yes]: set da3 to this value
[Cancel]: keep the previous value</translation>
    </message>
    <message>
        <source>Bei Werten von da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Nein]: da3 auf empfohlenen Minimalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>For values of da3/sig3 &lt;= 0.3 problems
with the fit curve can occur.
Do you want to set da3 to this value anyway?
[Yes]: set da3 to this value
[No]: set da3 to the recommended minimum
[Cancel]: keep the previous value</translation>
    </message>
</context>
<context>
    <name>AutoFitSettings</name>
    <message>
        <source>Auto-Anpassungs-Einstellungen</source>
        <translation>Automatic-fitting settings</translation>
    </message>
    <message>
        <source>Wert aus Hauptfenster übernehmen</source>
        <translation>take value from the main window</translation>
    </message>
    <message>
        <source>0.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>10.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Minimum</source>
        <translation>minimum</translation>
    </message>
    <message>
        <source>(Start)Wert</source>
        <translation>(start) value</translation>
    </message>
    <message>
        <source>Maximum</source>
        <translation>maximum</translation>
    </message>
    <message>
        <source>cno</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>mu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>beta</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>da3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>sig3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>u3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>eta</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>nu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>alpha</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>sig1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>lcc</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>q</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>dan</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>k</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>const1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>const2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Konzentration des ungeordneten Kohlenstoffes</source>
        <translation>concentration of the disordered carbon</translation>
    </message>
    <message>
        <source>Formfaktor für die Berechnung von ‹N›, N*, Lc, kapc</source>
        <translation>form factor for the calculation of ‹N›, N*, Lc, kapc</translation>
    </message>
    <message>
        <source>durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]</source>
        <translation>mean distance of the graphene layers in the stacks [Å]</translation>
    </message>
    <message>
        <source>Differenz zwischen a3 und a3min [Å]</source>
        <translation>difference between a3 and a3min [Å]</translation>
    </message>
    <message>
        <source>Standardabweichung des Abstands der Graphene in den Stapeln [Å]</source>
        <translation>standard deviation of the distance of the graphenes in the stacks [Å]</translation>
    </message>
    <message>
        <source>Parameter für thermische Bewegung [Å]</source>
        <translation>parameter of the thermal motion [Å]</translation>
    </message>
    <message>
        <source>Einheitlichkeit der Stapel</source>
        <translation>uniformity of the stacks</translation>
    </message>
    <message>
        <source>Formfaktor für die Berechnung von La, ‹l›, kapa</source>
        <translation>form factor for the calculation of La, ‹l›, kapa</translation>
    </message>
    <message>
        <source>Standardabweichung der nächste-Nachbar-Verteilung</source>
        <translation>standard deviation of the nearest-neighbour distribution</translation>
    </message>
    <message>
        <source>durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]</source>
        <translation>mean carbon-carbon bond length [Å]</translation>
    </message>
    <message>
        <source>Vorzugsorientierungs-Parameter</source>
        <translation>preferred-orientation parameter</translation>
    </message>
    <message>
        <source>Anisotropiefaktor des Atomformfaktors von Kohlenstoff</source>
        <translation>anisotropy factor of the atomic form factor of carbon</translation>
    </message>
    <message>
        <source>Normalisierungskonstante</source>
        <translation>normalisation constant</translation>
    </message>
    <message>
        <source>Parameter für Verschiebung der Kurve</source>
        <translation>parameter for shifting the curve</translation>
    </message>
    <message>
        <source>Parameter für Anpassung der Steigung</source>
        <translation>parameter for fitting the slope</translation>
    </message>
    <message>
        <source>Ergebnisse
in das
Hauptfenster
übernehmen</source>
        <translation>take the
results over
into the
main window</translation>
    </message>
    <message>
        <source>Ergebnisse
anzeigen</source>
        <translation>show
results</translation>
    </message>
    <message>
        <source>(Start)Werte
erneut
aus dem
Hauptfenster
übernehmen</source>
        <translation>take the
(start) values
again from
the main
window</translation>
    </message>
    <message>
        <source>automatische Anpassen
mit</source>
        <translation>fit automatically
with</translation>
    </message>
    <message>
        <source>Wolfram Mathemetica</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Autofit-Sequenz</source>
        <translation>Autofit sequence</translation>
    </message>
    <message>
        <source>Sequenz hinzufügen</source>
        <translation>add sequence</translation>
    </message>
    <message>
        <source>Sequenz speichern</source>
        <translation>save sequence</translation>
    </message>
    <message>
        <source>Sequenz umbennen</source>
        <translation>rename sequence</translation>
    </message>
    <message>
        <source>Sequenz löschen</source>
        <translation>delete sequence</translation>
    </message>
    <message>
        <source>Autofit-Schritte</source>
        <translation>Autofit steps</translation>
    </message>
    <message>
        <source>↑</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>↓</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Schritt ...</source>
        <translation>step ...</translation>
    </message>
    <message>
        <source>hinzufügen</source>
        <translation>add</translation>
    </message>
    <message>
        <source>umbenennen</source>
        <translation>rename</translation>
    </message>
    <message>
        <source>löschen</source>
        <translation>delete</translation>
    </message>
    <message>
        <source>deaktivieren</source>
        <translation>disable</translation>
    </message>
    <message>
        <source>ausführen</source>
        <translation>run</translation>
    </message>
    <message>
        <source>zusätzliche Bedingungen</source>
        <translation>additional conditions</translation>
    </message>
    <message>
        <source>Bedingung ...</source>
        <translation>condition ...</translation>
    </message>
    <message>
        <source>ändern</source>
        <translation>change</translation>
    </message>
    <message>
        <source>Daten ausdünnen</source>
        <translation>thin out data</translation>
    </message>
    <message>
        <source>Verwende nur jeden x. Datenpunkt: x =</source>
        <translation>use only every x-th data point: x =</translation>
    </message>
    <message>
        <source>Sollen die Ergebnisse der automatischen Anpassung uebernommen werden?</source>
        <translation>Shall the results of the automatic fitting be taken over?</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>value</translation>
    </message>
    <message>
        <source>kein</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Schritt %1 (&quot;%2&quot;)</source>
        <translation>Step %1 (&quot;%2&quot;)</translation>
    </message>
    <message>
        <source>Die Autofit-Sequenz enthält keinen Schritt.
Es wurde nichts angepasst.</source>
        <translation>The autofit sequence holds no step.
Nothing was fitted.</translation>
    </message>
    <message>
        <source>Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.
Die automatische Anpassung ist nicht moeglich.</source>
        <translation>The list of kernel symbols does not hold all %1 names.
Automatic fitting is not possible.</translation>
    </message>
    <message>
        <source>%1: Die Bedingungen sind zusammen %L2 Zeichen lang; ein Befehl an den Kernel kann höchstens %L3 Zeichen an Bedingungen aufnehmen.
Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.</source>
        <translation>%1: The conditions are %L2 characters long together; a command to the kernel can take at most %L3 characters of conditions.
The step is not run; nothing was fitted.</translation>
    </message>
    <message>
        <source>%1: Die Bedingung &quot;%2&quot; nennt %3, die Variable der Messkurve; eine Bedingung darf nur Parameter nennen.
Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.</source>
        <translation>%1: The condition &quot;%2&quot; names %3, the variable of the measured curve; a condition may name only parameters.
The step is not run; nothing was fitted.</translation>
    </message>
    <message>
        <source>%1: Startwert %2, Grenzen %3 bis %4, gesendet als %5</source>
        <translation>%1: start value %2, bounds %3 to %4, sent as %5</translation>
    </message>
    <message>
        <source>Startwerte außerhalb der Grenzen des Schritts, auf die nächste Grenze gesetzt:
%1</source>
        <translation>Start values outside the step's bounds, set to the nearer bound:
%1</translation>
    </message>
    <message>
        <source>%1: Die Bedingung &quot;%2&quot; ist nicht genau eine Beziehung der Kernelsprache wie &quot;a3-da3&gt;=2.7&quot; oder &quot;0&lt;=k&lt;=1000&quot; (%3).
Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.</source>
        <translation>%1: The condition &quot;%2&quot; is not exactly one relation of the kernel language such as &quot;a3-da3&gt;=2.7&quot; or &quot;0&lt;=k&lt;=1000&quot; (%3).
The step is not run; nothing was fitted.</translation>
    </message>
    <message>
        <source>Stelle %1: %2</source>
        <translation>position %1: %2</translation>
    </message>
    <message>
        <source>Der Name &quot;%1&quot; in der Liste der Kernel-Symbole ist kein einzelnes Symbol der Kernelsprache.
Die automatische Anpassung ist nicht moeglich.</source>
        <translation>The name &quot;%1&quot; in the list of kernel symbols is not one symbol of the kernel language.
Automatic fitting is not possible.</translation>
    </message>
    <message>
        <source>Fehler: Mathematica-Kernel nicht gefunden!
Die automatische Anpassung ist nicht moeglich.</source>
        <translation>Error: Mathematica kernel not found!
Automatic fitting is not possible.</translation>
    </message>
    <message>
        <source>Die automatische Anpassung ist fehlgeschlagen.
%1</source>
        <translation>The automatic fitting failed.
%1</translation>
    </message>
    <message>
        <source>Die Werte der zuvor angepassten Schritte bleiben als Startwerte erhalten: %1</source>
        <translation>The values of the steps fitted before stay as start values: %1</translation>
    </message>
    <message>
        <source>Nicht konvergiert:
%1</source>
        <translation>Not converged:
%1</translation>
    </message>
    <message>
        <source>Die Anpassung hat ihre Höchstzahl an Iterationen (%L1) erreicht.</source>
        <translation>the fit reached its iteration limit (%L1).</translation>
    </message>
    <message>
        <source>Die Anpassung hat ihre Zeitgrenze von %L1 s erreicht.</source>
        <translation>the fit reached its time limit of %L1 s.</translation>
    </message>
    <message>
        <source>Die Summe der Fehlerquadrate könnte noch um %L1 % sinken.</source>
        <translation>the sum of squares could still fall by %L1 %.</translation>
    </message>
    <message>
        <source>Die Bedingungen haben sich nicht auf ihren Grenzen eingependelt; die Werte halten sie ein.</source>
        <translation>the conditions did not settle on their boundaries; the values keep them.</translation>
    </message>
    <message>
        <source>%1 ist nicht konvergiert.</source>
        <translation>%1 did not converge.</translation>
    </message>
    <message>
        <source>%1 ist nicht konvergiert: %2</source>
        <translation>%1 did not converge: %2</translation>
    </message>
    <message>
        <source>Meldung des Kernels: %1</source>
        <translation>Kernel message: %1</translation>
    </message>
    <message>
        <source>Die Ergebnisse der vorigen Anpassung werden nicht mehr angeboten.</source>
        <translation>The results of the previous fit are no longer offered.</translation>
    </message>
    <message>
        <source>Kein auszuführender Schritt hat einen freien Parameter.</source>
        <translation>No step to run has a free parameter.</translation>
    </message>
    <message>
        <source>g wird nur angepasst, solange "Verwende Anpassung der Steigung" eingeschaltet ist.</source>
        <translation>g is only fitted while "Use slope adjustment" is on.</translation>
    </message>
    <message>
        <source>Es wurde nichts angepasst.</source>
        <translation>Nothing was fitted.</translation>
    </message>
    <message>
        <source>Die Anpassung ist nicht in jedem Schritt konvergiert; ihre Werte gelten dennoch als Ergebnisse.
%1</source>
        <translation>The fit did not converge in every step; its values count as results all the same.
%1</translation>
    </message>
    <message>
        <source>Moechten Sie die aktuelle Autofit-Sequenz speichern?</source>
        <translation>Do you want to save the current autofit sequence?</translation>
    </message>
    <message>
        <source>Name der Autofit-Sequenz eingeben</source>
        <translation>Enter the name of the autofit sequence</translation>
    </message>
    <message>
        <source>Eintrag und oder Datei bereits vorhanden.</source>
        <translation>Entry and/or file exists already.</translation>
    </message>
    <message>
        <source>Speichern der Autofit-Sequenz fehlgeschlagen.</source>
        <translation>Saving the autofit sequence failed.</translation>
    </message>
    <message>
        <source>aktivieren</source>
        <translation>enable</translation>
    </message>
    <message>
        <source>Name des Schritts eingeben</source>
        <translation>Enter the name of the step</translation>
    </message>
    <message>
        <source>Bedingung eingeben</source>
        <translation>Enter the condition</translation>
    </message>
    <message>
        <source>Die Autofit-Sequenz &quot;%1&quot; hat %2 Schritte, mehr als die %3, die eine Sequenz haben kann.
Sie wird nicht geladen.</source>
        <translation>The autofit sequence &quot;%1&quot; has %2 steps, more than the %3 a sequence can have.
It is not loaded.</translation>
    </message>
    <message>
        <source>Eine Autofit-Sequenz kann höchstens %1 Schritte haben.</source>
        <translation>An autofit sequence can have at most %1 steps.</translation>
    </message>
</context>
<context>
    <name>Dialog_chooseTemplate</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlage wählen</source>
        <translation>Choose a template</translation>
    </message>
    <message>
        <source>wähle Vorlage Nr.</source>
        <translation>choose template no.</translation>
    </message>
    <message>
        <source>keine Vorlage wählen</source>
        <translation>choose no template</translation>
    </message>
    <message>
        <source>Messwerte</source>
        <translation>measured data</translation>
    </message>
    <message>
        <source>Vorlagen berechnen</source>
        <translation>compute templates</translation>
    </message>
    <message>
        <source>Achtung: Die fuer die Berechnung der X-Y-Daten
der Vorlagen Nr. </source>
        <translation>Caution: the measurement parameters used to compute
the X-Y data of templates no. </translation>
    </message>
    <message>
        <source>
verwendeten Messparameter stimmen nicht mit den derzeit
verwendeten Messparametern ueberein. Es wird empfohlen,
die Vorlagen mit den derzeit verwendeten Messparametern
zu berechnen. Soll dies jetzt erfolgen?</source>
        <translation>
do not match the measurement parameters in use now.
Computing the templates with the measurement parameters
in use now is recommended. Should this be done now?</translation>
    </message>
</context>
<context>
    <name>Dialog_Preferences</name>
    <message>
        <source>Einstellungen</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Standard-Verzeichnis:</source>
        <translation>Default folder:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Standardwerte</source>
        <translation>Defaults</translation>
    </message>
    <message>
        <source>...</source>
        <translation>...</translation>
    </message>
    <message>
        <source>Dicke der Kurvenlinien:</source>
        <translation>Thickness of curve lines:</translation>
    </message>
    <message>
        <source>vollständige Pfadangaben in Beschriftungen</source>
        <translation>full paths in labels</translation>
    </message>
    <message>
        <source>Intervall der Achsen bei &quot;Laden einer Anpassung&quot; / &quot;Datei neu&quot; ändern</source>
        <translation>Change the axis intervals on &quot;Open&quot; / &quot;New&quot;</translation>
    </message>
    <message>
        <source>Vorschau:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>Dicke der Kurvenpunkte:</source>
        <translation>Thickness of curve dots:</translation>
    </message>
    <message>
        <source>Farben tauschen</source>
        <translation>Swap colours</translation>
    </message>
    <message>
        <source>Punkte</source>
        <translation>Dots</translation>
    </message>
    <message>
        <source>Linien</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Element im&lt;br&gt;Vordergrund&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Element in&lt;br&gt;front&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Mathematica-Kernel:</source>
        <translation>Mathematica kernel:</translation>
    </message>
    <message>
        <source>Laden einer Vorlage beim Laden von Messdaten ermöglichen</source>
        <translation>Offer a template when measured data are loaded</translation>
    </message>
    <message>
        <source>Vorlagen berechnen</source>
        <translation>Compute templates</translation>
    </message>
    <message>
        <source>Standardverzeichnis waehlen</source>
        <translation>Choose the default folder</translation>
    </message>
    <message>
        <source>Verzeichnisse</source>
        <translation>Folders</translation>
    </message>
    <message>
        <source>(*.exe)</source>
        <translation>(*.exe)</translation>
    </message>
    <message>
        <source>Programme (*)</source>
        <translation>Programs (*)</translation>
    </message>
    <message>
        <source>Pfad des Mathematica-Kernels waehlen</source>
        <translation>Choose the path of the Mathematica kernel</translation>
    </message>
</context>
</TS>
