<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>MainWindow</name>
    <message>
        <source>Brantol - Ostemira</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>min:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>max:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>100.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1000.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Autoskalierung
der Y-Achse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ausdünnungsfaktor (berechne nur jeden x. Punkt)   x = </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktualisiere Fit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz laden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messwerte zeichnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anpassung zeichnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Abweichung darstellen (sep. Fenster)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alle Kurven zeichnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Auto-Anpassung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameterliste ausgeben</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktuellen Plot als Bild speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Messkurve als X-Y-Datei speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anpassungskurve als X-Y-Datei speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Diffraktometerradius [cm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>26.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Dicke der Probe [cm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pass-band b [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.002</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Divergenzwinkel [°]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.5</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>bestrahlte Länge [cm]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0.7</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optionen für Anpassungskurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwende Q (sek. Monochromation)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwende A (Faktor für Absorption)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwende Anpassung der Steigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Verwende Korr. für automat. Blende</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datenkorrektur</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korrektur der Lage(n)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+Dz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>D2thtx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Korrektur der Intensität(en)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absorption nach Lambert-Beer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>pragmatischer Ansatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anodenmaterial / Wellenlänge [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktuellen Eintrag hinzufügen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktuellen Eintrag speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>aktuellen Eintrag löschen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konzentration des ungeordneten Kohlenstoffes</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cno</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>-</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5.000</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>+</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formfaktor für die Berechnung von ‹N›, N*, Lc, kapc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>beta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>durchschnittlicher Abstand der Graphenschichten in den Stapeln [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Differenz zwischen a3 und a3min [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>da3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardabweichung des Abstands der Graphene in den Stapeln [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sig3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter für thermische Bewegung [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>u3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einheitlichkeit der Stapel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>eta</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Formfaktor für die Berechnung von La, ‹l›, kapa</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>nu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>alpha</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Standardabweichung der nächste-Nachbar-Verteilung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>sig1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>durchschnittliche Kohlenstoff-Kohlenstoff-Bindungslänge [Å]</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>lcc</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorzugsorientierungs-Parameter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konzentration des ungeordneten Stickstoffs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cN</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Konzentration des ungeordneten Sauerstoffs</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>cO</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Anisotropiefaktor des Atomformfaktors von Kohlenstoff</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dan</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Normalisierungskonstante</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>k</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter für Verschiebung der Kurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>const1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>const2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter für Anpassung der Steigung</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>g</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Absorptionsfaktor</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mue_ab</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter für Absorptionskorrektur nach pragmatischem Ansatz</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>p</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Parameter für Korrektur der Lagen nach D2thtx</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>R</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>t</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lc = a3 * (mu+1) / beta </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>La = (nu+1) / alpha </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datei</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Optionen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlagen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Neu</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+N</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Öffnen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern unter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Shift+S</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern als Vorlage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+T</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+Q</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>einfacher Modus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>automatische Neuberechnung der Anpassungskurve</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen...</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Einstellungen (sep. Fenster)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ctrl+P</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vorlage (erneut) wählen</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Werte zurück auf Vorlage</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laden der Programmeinstellungen (teilweise) fehlgeschlagen!
Es werden (teilweise) Standardeinstellungen verwendet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Log (Intensitaet [arb. unit])</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Standardwerte &quot;pars-defaultValues_de.txt&quot;
konnte nicht geladen werden.
Aus diesem Grund werden die Parameter auf programmintere
Standardwerte gesetzt.
Diese Werten entsprechen nicht den in der Textdatei
hinterlegten, sinnvollen Werten!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Liste der Parameter-Bedeutungen &quot;pars_de.txt&quot;
konnte nicht geladen werden.
Es ist daher keine Ausgabe einer Parameter-Liste moeglich.
Auch das Laden und Speichern von NGC/TPL-Dateien
ist nicht moeglich.
Zudem koennen die Standardwerte nicht gelesen werden.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Wellenlaenge &quot;%1&quot; ist ungueltig.
Es wird stattdessen die Wellenlaenge &quot;%2&quot; verwendet.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Speichern der Programmeinstellungen fehlgeschlagen!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Moechten Sie die aktuelle Anpassung speichern?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Datensatz laden  ---  aktuell geladen: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Es sind keine Messwerte geladen.
Moechten Sie diese jetzt laden?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Die Darstellung von Abweichungen ist nur moeglich,
wenn sowohl die Messwerte als auch die Anpassung
dargestellt werden!</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
