<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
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
        <translation type="unfinished" />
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
        <translation>Die Liste der Wellenlängen
"wavelengths_de.txt"
konnte nicht geladen werden.
Es wird daher die Standard-
Wellenlänge verwendet.</translation>
    </message>
    <message>
        <source>---Diese Datei darf ab Zeile 7 manuell veraendert werden.---
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>---Untenstehendes Format ist unbedingt einzuhalten, sonst koennen beim Laden der Datei Abstuerze und Datenverlust auftreten!---
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>---Format: "Bezeichung;Wellenlaenge in Å mit Punkt als Dezimaltrennzeichen"---
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>---Bezeichnung = " " (Leerzeichen) wird als "keine Bezeichnung" behandelt.---
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>---Soll keine Bezeichnung verwendet werden, ist das Leerzeichen zwingend anzugeben.---
</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die benutzerdefinierten Wellenlaengen
konnten nicht gespeichert werden.</source>
        <translation>Die benutzerdefinierten Wellenlängen
konnten nicht gespeichert werden.</translation>
    </message>
    <message>
        <source>X-Y-Datei (*.xy)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bitmap (*.bmp);;JPEG-Datei (*.jpg);;PNG-Datei (*.png)</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>DataStorage</name>
    <message>
        <source>Messwerte laden</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Messwerte</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuelle Messkurve als X-Y-Datei speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuelle Anpassungskurve als X-Y-Datei speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuelle Fehlerkurve als X-Y-Datei speichern</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Deviation</name>
    <message>
        <source>Darstellung der Abweichungen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Interpolation der Punkte anzeigen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Darstellung aktualisieren</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Änderungen des Plots im Hauptfenster folgen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuellen Plot als Bild speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Abweichungen als X-Y-Datei speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Fenster schließen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>relative Abweichung in Prozent</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern des aktuellen Plots als Bild fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern der aktuellen Abweichungskurve als X-Y-Datei fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Dialog_FileConversion</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Datenformat der Rohdaten einstellen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>2theta [°]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>s [1/nm]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>s [1/Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Intensität (linear)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>log10(Intensität)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>gegen</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>Dialog_name</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name der/des ? eingeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernel wird in den Einstellungen gewählt (Optionen &gt; Einstellungen..., Strg+P).</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernel "%1" konnte nicht gestartet werden.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Schritt %1 ("%2"): </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernel hat die Verbindung beendet, bevor er alle Werte geliefert hat.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Für %1 kam keine Zahl zurück (Antwort: "%2").</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernelpfad "%1" enthält ein Anführungszeichen; ein solcher Pfad wird nicht gestartet.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernel hat nicht innerhalb von %L1 s geantwortet und wurde beendet.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>im Modell</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>bei den Grenzen von %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>beim Startwert von %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>in der Bedingung "%1"</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernel meldet einen Fehler: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Kernel meldet einen Fehler %1: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Meldung des Kernels: %1</source>
        <translation type="unfinished" />
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>min:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>max:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>100.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1000.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Autoskalierung
der Y-Achse</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ausdünnungsfaktor (berechne nur jeden x. Punkt)   x = </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktualisiere Fit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Datensatz laden</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Messwerte zeichnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Anpassung zeichnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Abweichung darstellen (sep. Fenster)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>alle Kurven zeichnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Auto-Anpassung</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameterliste ausgeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuellen Plot als Bild speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Messkurve als X-Y-Datei speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Anpassungskurve als X-Y-Datei speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Diffraktometerradius [cm]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>26.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dicke der Probe [cm]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0.1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>pass-band b [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0.002</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Divergenzwinkel [°]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0.5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>bestrahlte Länge [cm]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>0.7</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Optionen für Anpassungskurve</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Verwende Q (sek. Monochromation)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Verwende A (Faktor für Absorption)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Verwende Anpassung der Steigung</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Verwende Korr. für automat. Blende</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Datenkorrektur</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Korrektur der Lage(n)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>+Dz</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>D2thtx</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Korrektur der Intensität(en)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Absorption nach Lambert-Beer</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>pragmatischer Ansatz</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Anodenmaterial / Wellenlänge [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuellen Eintrag hinzufügen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuellen Eintrag speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktuellen Eintrag löschen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Konzentration des ungeordneten Kohlenstoffes</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>cno</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>10.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>1.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>5.000</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Formfaktor für die Berechnung von ‹N›, N*, Lc, kapc</source>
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
        <source>durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>a3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Differenz zwischen a3 und a3min [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>da3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standardabweichung des Abstands der Graphene in den Stapeln [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>sig3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für thermische Bewegung [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>u3</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Einheitlichkeit der Stapel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>eta</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Formfaktor für die Berechnung von La, ‹l›, kapa</source>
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
        <source>Standardabweichung der nächste-Nachbar-Verteilung</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>sig1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>lcc</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorzugsorientierungs-Parameter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>q</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Konzentration des ungeordneten Stickstoffs</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>cN</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Konzentration des ungeordneten Sauerstoffs</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>cO</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Anisotropiefaktor des Atomformfaktors von Kohlenstoff</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>dan</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Normalisierungskonstante</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>k</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für Verschiebung der Kurve</source>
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
        <source>Parameter für Anpassung der Steigung</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>g</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Absorptionsfaktor</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>mue_ab</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für Absorptionskorrektur nach pragmatischem Ansatz</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>p</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für Korrektur der Lagen nach D2thtx</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>t</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Lc = a3 * (mu+1) / beta </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>La = (nu+1) / alpha </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Datei</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Optionen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Neu</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Öffnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern unter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern als Vorlage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Beenden</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>einfacher Modus</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>automatische Neuberechnung der Anpassungskurve</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Einstellungen (sep. Fenster)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlage (erneut) wählen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Werte zurück auf Vorlage</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Laden der Programmeinstellungen (teilweise) fehlgeschlagen!
Es werden (teilweise) Standardeinstellungen verwendet.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Log (Intensitaet [arb. unit])</source>
        <translation>Log (Intensität [arb. unit])</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Standardwerte "pars-defaultValues_de.txt"
konnte nicht geladen werden.
Aus diesem Grund werden die Parameter auf programmintere
Standardwerte gesetzt.
Diese Werten entsprechen nicht den in der Textdatei
hinterlegten, sinnvollen Werten!</source>
        <translation>Die Liste der Parameter-Standardwerte "pars-defaultValues_de.txt"
konnte nicht geladen werden.
Aus diesem Grund werden die Parameter auf programminterne
Standardwerte gesetzt.
Diese Werte entsprechen nicht den in der Textdatei
hinterlegten, sinnvollen Werten!</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Bedeutungen "pars_de.txt"
konnte nicht geladen werden.
Es ist daher keine Ausgabe einer Parameter-Liste moeglich.
Auch das Laden und Speichern von NGC/TPL-Dateien
ist nicht moeglich.
Zudem koennen die Standardwerte nicht gelesen werden.</source>
        <translation>Die Liste der Parameter-Bedeutungen "pars_de.txt"
konnte nicht geladen werden.
Es ist daher keine Ausgabe einer Parameter-Liste möglich.
Auch das Laden und Speichern von NGC/TPL-Dateien
ist nicht möglich.
Zudem können die Standardwerte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Die Wellenlaenge "%1" ist ungueltig.
Es wird stattdessen die Wellenlaenge "%2" verwendet.</source>
        <translation>Die Wellenlänge "%1" ist ungültig.
Es wird stattdessen die Wellenlänge "%2" verwendet.</translation>
    </message>
    <message>
        <source>Speichern der Programmeinstellungen fehlgeschlagen!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Moechten Sie die aktuelle Anpassung speichern?</source>
        <translation>Möchten Sie die aktuelle Anpassung speichern?</translation>
    </message>
    <message>
        <source>Datensatz laden  ---  aktuell geladen: </source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Es sind keine Messwerte geladen.
Moechten Sie diese jetzt laden?</source>
        <translation>Es sind keine Messwerte geladen.
Möchten Sie diese jetzt laden?</translation>
    </message>
    <message>
        <source>Die Darstellung von Abweichungen ist nur moeglich,
wenn sowohl die Messwerte als auch die Anpassung
dargestellt werden!</source>
        <translation>Die Darstellung von Abweichungen ist nur möglich,
wenn sowohl die Messwerte als auch die Anpassung
dargestellt werden!</translation>
    </message>
    <message>
        <source>Speichern des aktuellen Plots als Bild fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Es wird keine Messkurve angezeigt.
Diese Funktion kann nur bei sichtbarer
Messkurve genutzt werden.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern der aktuellen Messkurve als X-Y-Datei fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Es wird keine Anpassungskurve angezeigt.
Diese Funktion kann nur bei sichtbarer
Anpassungskurve genutzt werden.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern der aktuellen Anpassungskurve als X-Y-Datei fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Liste der Parameter-Bedeutungen ist unvollstaendig.
Die Parameterliste kann nicht ausgegeben werden.</source>
        <translation>Die Liste der Parameter-Bedeutungen ist unvollständig.
Die Parameterliste kann nicht ausgegeben werden.</translation>
    </message>
    <message>
        <source>Liste der Parameter ausgeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Textdatei (*.txt)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ausgabe der Parameterliste fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Liste der Parameter-Standardwerte "pars-defaultValues_de.txt"
konnte nicht geladen werden.
Die zuvor eingestellten Werte werden daher beibehalten sofern
diese nicht durch Laden einer NGC-Datei ueberschrieben werden.</source>
        <translation>Die Liste der Parameter-Standardwerte "pars-defaultValues_de.txt"
konnte nicht geladen werden.
Die zuvor eingestellten Werte werden daher beibehalten sofern
diese nicht durch Laden einer NGC-Datei überschrieben werden.</translation>
    </message>
    <message>
        <source>Laden der Parameter fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die zur Anpassung gehoerigen Messwerte wurden nicht gefunden. Moechten Sie diese neu laden?</source>
        <translation>Die zur Anpassung gehörigen Messwerte wurden nicht gefunden. Möchten Sie diese neu laden?</translation>
    </message>
    <message>
        <source>Speichern der Parameter fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern der Vorlage fehlgeschlagen!
Es wurde eventuell eine fehlerhafte Datei erzeugt,
die keinesfalls verwendet werden darf!</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern der Vorlage fehlgeschlagen!
Fuer die Wellenlaenge %1 kann keine Vorlage
berechnet werden. Es wurde keine Datei geschrieben.</source>
        <translation>Speichern der Vorlage fehlgeschlagen!
Für die Wellenlänge %1 kann keine Vorlage
berechnet werden. Es wurde keine Datei geschrieben.</translation>
    </message>
    <message>
        <source>Laden der Messwerte fehlgeschlagen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ungueltiges Eingabeformat!
Die Wellenlaenge wurde
nicht hinzugefuegt.</source>
        <translation>Ungültiges Eingabeformat!
Die Wellenlänge wurde
nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Die hinzuzufuegende Wellenlaenge
ist bereits vorhanden!</source>
        <translation>Die hinzuzufügende Wellenlänge
ist bereits vorhanden!</translation>
    </message>
    <message>
        <source>Ungueltiges Eingabeformat!
Die Wellenlaenge wurde
nicht gespeichert.</source>
        <translation>Ungültiges Eingabeformat!
Die Wellenlänge wurde
nicht gespeichert.</translation>
    </message>
    <message>
        <source>Die zu speichernde Wellenlaenge
ist bereits vorhanden!</source>
        <translation>Die zu speichernde Wellenlänge
ist bereits vorhanden!</translation>
    </message>
    <message>
        <source>Die Wellenlaenge "%1" der Anpassung wird verwendet,
aber nicht in die Liste der Wellenlaengen aufgenommen:
ihre Bezeichnung enthaelt ein Zeichen, das die Liste
nicht speichern kann.</source>
        <translation>Die Wellenlänge "%1" der Anpassung wird verwendet,
aber nicht in die Liste der Wellenlängen aufgenommen:
ihre Bezeichnung enthält ein Zeichen, das die Liste
nicht speichern kann.</translation>
    </message>
    <message>
        <source>Die automatische Anpassung ist nur moeglich,
wenn sowohl die Messwerte als auch die
Anpassung dargestellt werden!</source>
        <translation>Die automatische Anpassung ist nur möglich,
wenn sowohl die Messwerte als auch die
Anpassung dargestellt werden!</translation>
    </message>
    <message>
        <source>Die Vorlage Nr. %1 konnte nicht gelesen werden.
Die aktuellen Werte bleiben unveraendert.</source>
        <translation>Die Vorlage Nr. %1 konnte nicht gelesen werden.
Die aktuellen Werte bleiben unverändert.</translation>
    </message>
    <message>
        <source>Fuer das gewaehlte Template ist der Absorptionsfaktor
fuer die Anpassungskurve aktiviert. Bei Beibehaltung
wird die Intensitaetskorrektur der Messwerte deaktiviert.
Soll der Absorptionsfaktor beibehalten werden?</source>
        <translation>Für das gewählte Template ist der Absorptionsfaktor
für die Anpassungskurve aktiviert. Bei Beibehaltung
wird die Intensitätskorrektur der Messwerte deaktiviert.
Soll der Absorptionsfaktor beibehalten werden?</translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Namen
fuer die automatische Anpassung
&quot;parsAutoFit_de.txt&quot; konnte nicht geladen werden.
Es ist daher keine automatische Anpassung moeglich.</source>
        <translation>Die Liste der Parameter-Namen
für die automatische Anpassung
&quot;parsAutoFit_de.txt&quot; konnte nicht geladen werden.
Es ist daher keine automatische Anpassung möglich.</translation>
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
        <translation>Parameter öffnen</translation>
    </message>
    <message>
        <source>Parameter (*.ngc)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter speichern</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlage (*.tpl)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name der Vorlage eingeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>kein</source>
        <translation type="unfinished" />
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
        <translation>Bei Werten von mu &gt; 10 können Probleme wie
Polstellen in der Anpassungskurve auftreten.
Es ist daher sinnvoller beta anzupassen.
Möchten Sie dennoch größere Werte erlauben?
[Ja]: größere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (10) einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von da3 &gt; 1 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (1) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von da3 &gt; 1 können Probleme wie
Polstellen in der Anpassungskurve auftreten.
Möchten Sie dennoch größere Werte erlauben?
[Ja]: größere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (1) einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von sig3 &gt; 2 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (2) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von sig3 &gt; 2 können Probleme wie
Polstellen in der Anpassungskurve auftreten.
Möchten Sie dennoch größere Werte erlauben?
[Ja]: größere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (2) einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von nu &gt; 20 koennen Probleme wie
Polstellen in der Anpassungskurve auftreten.
Es ist daher sinnvoller alpha anzupassen.
Moechten Sie dennoch groessere Werte erlauben?
[Ja]: groessere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (20) einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von nu &gt; 20 können Probleme wie
Polstellen in der Anpassungskurve auftreten.
Es ist daher sinnvoller alpha anzupassen.
Möchten Sie dennoch größere Werte erlauben?
[Ja]: größere Werte zulassen
[Nein]: auf empfohlenen Maximalwert (20) einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch a3 auf diesen Wert setzen?
[Ja]: a3 auf diesen Wert setzen
[Nein]: a3 auf empfohlenen Minimalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von a3min (= a3-da3) &lt; 2.7 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch a3 auf diesen Wert setzen?
[Ja]: a3 auf diesen Wert setzen
[Nein]: a3 auf empfohlenen Minimalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch sig3 auf diesen Wert setzen?
[Ja]: sig3 auf diesen Wert setzen
[Nein]: sig3 auf empfohlenen Maximalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von da3/sig3 &lt;= 0.3 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch sig3 auf diesen Wert setzen?
[Ja]: sig3 auf diesen Wert setzen
[Nein]: sig3 auf empfohlenen Maximalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 und da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von a3min (= a3-da3) &lt; 2.7 und da3/sig3 &lt;= 0.3 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von a3min (= a3-da3) &lt; 2.7 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von a3min (= a3-da3) &lt; 2.7 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Nein]: da3 auf empfohlenen Maximalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von a3min (= a3-da3) &lt; 2.7 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Nein]: da3 auf empfohlenen Maximalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von da3/sig3 &lt;= 0.3 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
    <message>
        <source>Bei Werten von da3/sig3 &lt;= 0.3 koennen
Probleme mit der Anpassungskurve auftreten.
Moechten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Nein]: da3 auf empfohlenen Minimalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</source>
        <translation>Bei Werten von da3/sig3 &lt;= 0.3 können
Probleme mit der Anpassungskurve auftreten.
Möchten Sie dennoch da3 auf diesen Wert setzen?
[Ja]: da3 auf diesen Wert setzen
[Nein]: da3 auf empfohlenen Minimalwert einstellen
[Abbrechen]: vorherigen Wert beibehalten</translation>
    </message>
</context>
<context>
    <name>AutoFitSettings</name>
    <message>
        <source>Auto-Anpassungs-Einstellungen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wert aus Hauptfenster übernehmen</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>(Start)Wert</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Maximum</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>Formfaktor für die Berechnung von ‹N›, N*, Lc, kapc</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Differenz zwischen a3 und a3min [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standardabweichung des Abstands der Graphene in den Stapeln [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für thermische Bewegung [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Einheitlichkeit der Stapel</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Formfaktor für die Berechnung von La, ‹l›, kapa</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standardabweichung der nächste-Nachbar-Verteilung</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorzugsorientierungs-Parameter</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Anisotropiefaktor des Atomformfaktors von Kohlenstoff</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Normalisierungskonstante</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für Verschiebung der Kurve</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Parameter für Anpassung der Steigung</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ergebnisse
in das
Hauptfenster
übernehmen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Ergebnisse
anzeigen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(Start)Werte
erneut
aus dem
Hauptfenster
übernehmen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>automatische Anpassen
mit</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Wolfram Mathemetica</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Autofit-Sequenz</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sequenz hinzufügen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sequenz speichern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sequenz umbennen</source>
        <translation>Sequenz umbenennen</translation>
    </message>
    <message>
        <source>Sequenz löschen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Autofit-Schritte</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>hinzufügen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>umbenennen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>löschen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>deaktivieren</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ausführen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>zusätzliche Bedingungen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bedingung ...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>ändern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Daten ausdünnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Verwende nur jeden x. Datenpunkt: x =</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Sollen die Ergebnisse der automatischen Anpassung uebernommen werden?</source>
        <translation>Sollen die Ergebnisse der automatischen Anpassung übernommen werden?</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>kein</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Schritt %1 (&quot;%2&quot;)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Autofit-Sequenz enthält keinen Schritt.
Es wurde nichts angepasst.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.
Die automatische Anpassung ist nicht moeglich.</source>
        <translation>Die Liste der Kernel-Symbole enthält nicht alle %1 Namen.
Die automatische Anpassung ist nicht möglich.</translation>
    </message>
    <message>
        <source>%1: Die Bedingungen sind zusammen %L2 Zeichen lang; ein Befehl an den Kernel kann höchstens %L3 Zeichen an Bedingungen aufnehmen.
Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1: Die Bedingung &quot;%2&quot; nennt %3, die Variable der Messkurve; eine Bedingung darf nur Parameter nennen.
Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1: Startwert %2, Grenzen %3 bis %4, gesendet als %5</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Startwerte außerhalb der Grenzen des Schritts, auf die nächste Grenze gesetzt:
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1: Die Bedingung &quot;%2&quot; ist nicht genau eine Beziehung der Kernelsprache wie &quot;a3-da3&gt;=2.7&quot; oder &quot;0&lt;=k&lt;=1000&quot; (%3).
Der Schritt wird nicht ausgeführt; es wurde nichts angepasst.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Stelle %1: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Der Name &quot;%1&quot; in der Liste der Kernel-Symbole ist kein einzelnes Symbol der Kernelsprache.
Die automatische Anpassung ist nicht moeglich.</source>
        <translation>Der Name &quot;%1&quot; in der Liste der Kernel-Symbole ist kein einzelnes Symbol der Kernelsprache.
Die automatische Anpassung ist nicht möglich.</translation>
    </message>
    <message>
        <source>Fehler: Mathematica-Kernel nicht gefunden!
Die automatische Anpassung ist nicht moeglich.</source>
        <translation>Fehler: Mathematica-Kernel nicht gefunden!
Die automatische Anpassung ist nicht möglich.</translation>
    </message>
    <message>
        <source>Die automatische Anpassung ist fehlgeschlagen.
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Werte der zuvor angepassten Schritte bleiben als Startwerte erhalten: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Nicht konvergiert:
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Anpassung hat ihre Höchstzahl an Iterationen (%L1) erreicht.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Anpassung hat ihre Zeitgrenze von %L1 s erreicht.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Summe der Fehlerquadrate könnte noch um %L1 % sinken.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Bedingungen haben sich nicht auf ihren Grenzen eingependelt; die Werte halten sie ein.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 ist nicht konvergiert.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>%1 ist nicht konvergiert: %2</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Meldung des Kernels: %1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Ergebnisse der vorigen Anpassung werden nicht mehr angeboten.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Kein auszuführender Schritt hat einen freien Parameter.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>g wird nur angepasst, solange "Verwende Anpassung der Steigung" eingeschaltet ist.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Es wurde nichts angepasst.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Anpassung ist nicht in jedem Schritt konvergiert; ihre Werte gelten dennoch als Ergebnisse.
%1</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Moechten Sie die aktuelle Autofit-Sequenz speichern?</source>
        <translation>Möchten Sie die aktuelle Autofit-Sequenz speichern?</translation>
    </message>
    <message>
        <source>Name der Autofit-Sequenz eingeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Eintrag und oder Datei bereits vorhanden.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Speichern der Autofit-Sequenz fehlgeschlagen.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>aktivieren</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Name des Schritts eingeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Bedingung eingeben</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Die Autofit-Sequenz &quot;%1&quot; hat %2 Schritte, mehr als die %3, die eine Sequenz haben kann.
Sie wird nicht geladen.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Eine Autofit-Sequenz kann höchstens %1 Schritte haben.</source>
        <translation type="unfinished" />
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
        <translation type="unfinished" />
    </message>
    <message>
        <source>wähle Vorlage Nr.</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>keine Vorlage wählen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Messwerte</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlagen berechnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Achtung: Die fuer die Berechnung der X-Y-Daten
der Vorlagen Nr. </source>
        <translation>Achtung: Die für die Berechnung der X-Y-Daten
der Vorlagen Nr. </translation>
    </message>
    <message>
        <source>
verwendeten Messparameter stimmen nicht mit den derzeit
verwendeten Messparametern ueberein. Es wird empfohlen,
die Vorlagen mit den derzeit verwendeten Messparametern
zu berechnen. Soll dies jetzt erfolgen?</source>
        <translation>
verwendeten Messparameter stimmen nicht mit den derzeit
verwendeten Messparametern überein. Es wird empfohlen,
die Vorlagen mit den derzeit verwendeten Messparametern
zu berechnen. Soll dies jetzt erfolgen?</translation>
    </message>
</context>
<context>
    <name>Dialog_Preferences</name>
    <message>
        <source>Einstellungen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standard-Verzeichnis:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Abbrechen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standardwerte</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>...</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dicke der Kurvenlinien:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>vollständige Pfadangaben in Beschriftungen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Intervall der Achsen bei &quot;Laden einer Anpassung&quot; / &quot;Datei neu&quot; ändern</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorschau:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Dicke der Kurvenpunkte:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Farben tauschen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Punkte</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Linien</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Element im&lt;br&gt;Vordergrund&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Mathematica-Kernel:</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Laden einer Vorlage beim Laden von Messdaten ermöglichen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Vorlagen berechnen</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Standardverzeichnis waehlen</source>
        <translation>Standardverzeichnis wählen</translation>
    </message>
    <message>
        <source>Verzeichnisse</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>(*.exe)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Programme (*)</source>
        <translation type="unfinished" />
    </message>
    <message>
        <source>Pfad des Mathematica-Kernels waehlen</source>
        <translation>Pfad des Mathematica-Kernels wählen</translation>
    </message>
</context>
</TS>
