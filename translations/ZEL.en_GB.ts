<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="de">
<context>
    <name>BackupFiles</name>
    <message>
        <source>Die Sicherungskopie von %1 kann nicht angelegt werden</source>
        <translation>The backup copy of %1 cannot be created</translation>
    </message>
</context>
<context>
    <name>DatabaseMessages</name>
    <message>
        <source>Die Datenbank &apos;%1&apos; kann nicht gelesen werden.</source>
        <translation>The database &apos;%1&apos; cannot be read.</translation>
    </message>
    <message>
        <source>Die Datenbank ist nicht geöffnet.</source>
        <translation>The database is not open.</translation>
    </message>
    <message>
        <source>Der Zugriff auf die Datenbank &apos;%1&apos; ist fehlgeschlagen.</source>
        <translation>Access to the database &apos;%1&apos; failed.</translation>
    </message>
</context>
<context>
    <name>Enumerations</name>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>mil</source>
        <translation>mil</translation>
    </message>
    <message>
        <source>kein</source>
        <translation>none</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>beide</source>
        <translation>both</translation>
    </message>
    <message>
        <source>durchgezogen</source>
        <translation>solid</translation>
    </message>
    <message>
        <source>gestrichelt</source>
        <translation>dashed</translation>
    </message>
    <message>
        <source>gepunktet</source>
        <translation>dotted</translation>
    </message>
    <message>
        <source>Strich-Punkt</source>
        <translation>dash-dot</translation>
    </message>
    <message>
        <source>cm</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Zeichenblatt</source>
        <translation>Whole sheet</translation>
    </message>
    <message>
        <source>vor</source>
        <translation>forward</translation>
    </message>
    <message>
        <source>zurück</source>
        <translation>back</translation>
    </message>
</context>
<context>
    <name>ExceptionGuard</name>
    <message>
        <source>Unbekannter Fehler</source>
        <translation>Unknown error</translation>
    </message>
</context>
<context>
    <name>FilmPlayerPlugIn</name>
    <message>
        <source>Das Abspielen von Filmen</source>
        <translation>Playing films</translation>
    </message>
</context>
<context>
    <name>Grafcet</name>
    <message>
        <source>Eine Aktion muss mit einem Schritt verbunden sein</source>
        <translation>An action must be connected to a step</translation>
    </message>
    <message>
        <source>Aktion ist leer</source>
        <translation>The action is empty</translation>
    </message>
    <message>
        <source>Ungültiges Zeichen &quot;%1&quot; in Aktion &quot;%2&quot;</source>
        <translation>Invalid character &quot;%1&quot; in action &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Zuweisungsbedingung: </source>
        <translation>Assignment condition: </translation>
    </message>
    <message>
        <source>Als Bedingung ist nur eine Schrittvariable mit Verzögerungszeit möglich</source>
        <translation>Only a step variable with a delay time is allowed as the condition</translation>
    </message>
    <message>
        <source>Eine Aktion darf nur mit anderen Aktionen und einem Schritt verbunden sein</source>
        <translation>An action may only be connected to other actions and one step</translation>
    </message>
    <message>
        <source>Die Verzögerung muss sich auf den verbundenen Schritt &quot;%1&quot; beziehen</source>
        <translation>The delay must refer to the connected step &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Zuweisung: </source>
        <translation>Assignment: </translation>
    </message>
    <message>
        <source>Ereignis: </source>
        <translation>Event: </translation>
    </message>
    <message>
        <source>Teilgrafcet &quot;G%1&quot; nicht gefunden</source>
        <translation>Partial grafcet &quot;G%1&quot; not found</translation>
    </message>
    <message>
        <source>Ungültiges Zeichen &quot;%1&quot; in Situation &quot;%2&quot;</source>
        <translation>Invalid character &quot;%1&quot; in situation &quot;%2&quot;</translation>
    </message>
    <message>
        <source>Ausdruck ist leer</source>
        <translation>The expression is empty</translation>
    </message>
    <message>
        <source>Ungültiges Zeichen &quot;%1&quot; im Ausdruck &quot;%2&quot;.</source>
        <translation>Invalid character &quot;%1&quot; in the expression &quot;%2&quot;.</translation>
    </message>
    <message>
        <source>Fehler im Ausdruck &quot;%1&quot;</source>
        <translation>Error in the expression &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Fehler in Variable &quot;%1&quot;</source>
        <translation>Error in the variable &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Fehler in Variable &quot;%1&quot;. Zeiten müssen Vielfache von 100 ms sein</source>
        <translation>Error in the variable &quot;%1&quot;. Times must be multiples of 100 ms</translation>
    </message>
    <message>
        <source>Klammerfehler im Ausdruck &quot;%1&quot;.</source>
        <translation>Unmatched brackets in the expression &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Ausdruck &quot;%1&quot; ist ungültig.</source>
        <translation>The expression &quot;%1&quot; is not valid.</translation>
    </message>
    <message>
        <source>Ausdruck &quot;%1&quot; kann nicht berechnet werden.</source>
        <translation>The expression &quot;%1&quot; cannot be evaluated.</translation>
    </message>
    <message>
        <source>Grafcet-Elemente müssen komplett im Teilgrafcet liegen</source>
        <translation>GRAFCET elements must lie completely inside the partial grafcet</translation>
    </message>
    <message>
        <source>Schritt(e) &quot;%1&quot; der Situation &quot;%2&quot; im Teilgrafcet nicht gefunden</source>
        <translation>Step(s) &quot;%1&quot; of the situation &quot;%2&quot; not found in the partial grafcet</translation>
    </message>
    <message>
        <source>Der Name des Teilgrafcets bzw. der Einschließung fehlt</source>
        <translation>The name of the partial grafcet or enclosure is missing</translation>
    </message>
    <message>
        <source>Der Name des einschließenden Schrittes fehlt</source>
        <translation>The name of the enclosing step is missing</translation>
    </message>
    <message>
        <source>Der einschließende Schritt &quot;%1&quot; kann nicht Teil der Einschließung sein</source>
        <translation>The enclosing step &quot;%1&quot; cannot be part of the enclosure</translation>
    </message>
    <message>
        <source>Der einschließende Schritt &quot;%1&quot; fehlt</source>
        <translation>The enclosing step &quot;%1&quot; is missing</translation>
    </message>
    <message>
        <source>Vor einer &quot;Aktivierung parallele Ablaufkette&quot; muss eine Transition kommen</source>
        <translation>A transition must come before a &quot;start of parallel sequences&quot;</translation>
    </message>
    <message>
        <source>Nach einer &quot;Aktivierung parallele Ablaufkette&quot; dürfen nur Schritte kommen</source>
        <translation>Only steps may follow a &quot;start of parallel sequences&quot;</translation>
    </message>
    <message>
        <source>Vor einer &quot;Synchronisierung parallele Ablaufkette&quot; dürfen nur Schritte kommen</source>
        <translation>Only steps may come before a &quot;synchronisation of parallel sequences&quot;</translation>
    </message>
    <message>
        <source>Nach einer &quot;Synchronisierung parallele Ablaufkette&quot; muss eine Transition kommen</source>
        <translation>A transition must follow a &quot;synchronisation of parallel sequences&quot;</translation>
    </message>
    <message>
        <source>Vor einem Schritt muss eine Transition oder eine &quot;Aktivierung parallele Ablaufkette&quot; kommen</source>
        <translation>A transition or a &quot;start of parallel sequences&quot; must come before a step</translation>
    </message>
    <message>
        <source>Nach einem Schritt muss eine Transition oder eine &quot;Synchronisierung parallele Ablaufkette&quot; kommen</source>
        <translation>A transition or a &quot;synchronisation of parallel sequences&quot; must follow a step</translation>
    </message>
    <message>
        <source>Am rechten Anschluss dürfen nur Aktionen angschlossen werden</source>
        <translation>Only actions may be connected to the right-hand port</translation>
    </message>
    <message>
        <source>Die Einschließung &quot;G%1&quot; fehlt</source>
        <translation>The enclosure &quot;G%1&quot; is missing</translation>
    </message>
    <message>
        <source>Vor einer Transition muss ein Schritt oder eine &quot;Synchronisierung parallele Ablaufkette&quot; kommen</source>
        <translation>A step or a &quot;synchronisation of parallel sequences&quot; must come before a transition</translation>
    </message>
    <message>
        <source>Nach einer Transition muss ein Schritt oder eine &quot;Aktivierung parallele Ablaufkette&quot; kommen</source>
        <translation>A step or a &quot;start of parallel sequences&quot; must follow a transition</translation>
    </message>
    <message>
        <source>Transitionsbedingung: </source>
        <translation>Transition condition: </translation>
    </message>
</context>
<context>
    <name>HttpGet</name>
    <message>
        <source>Die Suche nach Updates</source>
        <translation>Checking for updates</translation>
    </message>
</context>
<context>
    <name>PdfDocument</name>
    <message>
        <source>Die Anzeige von PDF-Dokumenten</source>
        <translation>Showing PDF documents</translation>
    </message>
</context>
<context>
    <name>PictureRoutines</name>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht geöffnet werden.</source>
        <translation>The file &quot;%1&quot; cannot be opened.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; kann nicht gelesen werden.</source>
        <translation>The file &quot;%1&quot; cannot be read.</translation>
    </message>
    <message>
        <source>Die Bilddaten sind ungültig.</source>
        <translation>The picture data are not valid.</translation>
    </message>
    <message>
        <source>Die Datei &quot;%1&quot; enthält kein gültiges Bild.</source>
        <translation>The file &quot;%1&quot; does not contain a valid picture.</translation>
    </message>
    <message>
        <source>Das Bild ist zu groß.</source>
        <translation>The picture is too large.</translation>
    </message>
    <message>
        <source>Das Bild in der Datei &quot;%1&quot; ist zu groß.</source>
        <translation>The picture in the file &quot;%1&quot; is too large.</translation>
    </message>
</context>
<context>
    <name>PlugInLibrary</name>
    <message>
        <source>%1 ist nicht möglich: Die Programmbibliothek &quot;%2&quot; fehlt oder passt nicht zu diesem Programm.</source>
        <translation>%1 is not possible: the program library &quot;%2&quot; is missing or does not match this program.</translation>
    </message>
</context>
<context>
    <name>Printing</name>
    <message>
        <source>Das Drucken</source>
        <translation>Printing</translation>
    </message>
</context>
<context>
    <name>ProgramStart</name>
    <message>
        <source>Der Start des Programms</source>
        <translation>Starting the program</translation>
    </message>
</context>
<context>
    <name>SettingsFolders</name>
    <message>
        <source>Der Ordner %1 kann nicht erstellt werden</source>
        <translation>The folder %1 cannot be created</translation>
    </message>
</context>
<context>
    <name>TActualSheetPropertiesForm</name>
    <message>
        <source>Seite einrichten</source>
        <translation>Page setup</translation>
    </message>
    <message>
        <source>Zeichnung</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Systemdatei</source>
        <translation>System file</translation>
    </message>
</context>
<context>
    <name>TAlignmentDialogForm</name>
    <message>
        <source>Objekte ausrichten</source>
        <translation>Align objects</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>mitte</source>
        <translation>centre</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Vertikal</source>
        <translation>Vertical</translation>
    </message>
    <message>
        <source>oben</source>
        <translation>top</translation>
    </message>
    <message>
        <source>unten</source>
        <translation>bottom</translation>
    </message>
</context>
<context>
    <name>TBaseDialogForm</name>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Schließen</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>TBasePropertiesForm</name>
    <message>
        <source>Neue Zeichnung</source>
        <translation>New drawing</translation>
    </message>
    <message>
        <source>Papier&amp;format</source>
        <translation>Paper &amp;size</translation>
    </message>
    <message>
        <source>&amp;Querformat</source>
        <translation>&amp;Landscape</translation>
    </message>
    <message>
        <source>&amp;Hochformat</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>Papierausrichtung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>&amp;Einheit</source>
        <translation>&amp;Unit</translation>
    </message>
    <message>
        <source>Breite</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Höhe</source>
        <translation>Height</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Gitter anzeigen</source>
        <translation>Show grid</translation>
    </message>
    <message>
        <source>Rasterweite</source>
        <translation>Grid spacing</translation>
    </message>
    <message>
        <source>Einrasten</source>
        <translation>Snap</translation>
    </message>
    <message>
        <source>Einrasten alle</source>
        <translation>Snap every</translation>
    </message>
    <message>
        <source>Schriftfeld</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>Rahmen um Teilenummer</source>
        <translation>Frame around part number</translation>
    </message>
    <message>
        <source>Grafcet</source>
        <translation>GRAFCET</translation>
    </message>
    <message>
        <source>Schritte weiterzählen</source>
        <translation>Number steps on</translation>
    </message>
    <message>
        <source>Soll der Name des Schrittes (üblicherweise eine Nummer)
beim Einfügen weitergezählt werden</source>
        <translation>Should the name of the step (usually a number)
be counted on when a step is inserted</translation>
    </message>
    <message>
        <source>Die Nummer des nächsten Schrittes</source>
        <translation>The number of the next step</translation>
    </message>
    <message>
        <source>Nächster Schritt</source>
        <translation>Next step</translation>
    </message>
    <message>
        <source>Wieviel soll die Schrittnumer weitergezählt werden</source>
        <translation>How much the step number is counted on by</translation>
    </message>
    <message>
        <source>Schrittweite</source>
        <translation>Increment</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine &apos;Rasterweite&apos; größer 0 ein!</source>
        <translation>Please enter a &apos;Grid spacing&apos; greater than 0!</translation>
    </message>
    <message>
        <source>Geben Sie bitte für &apos;Einrasten alle&apos; einen Wert größer 0 ein!</source>
        <translation>Please enter a value greater than 0 for &apos;Snap every&apos;!</translation>
    </message>
    <message>
        <source>Die &apos;Rasterweite&apos; muss ein Vielfaches von &apos;Einrasten alle&apos; sein!</source>
        <translation>The &apos;Grid spacing&apos; must be a multiple of &apos;Snap every&apos;!</translation>
    </message>
</context>
<context>
    <name>TBaseViewerForm</name>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>TBaseWizzardForm</name>
    <message>
        <source>&amp;pneumatisch</source>
        <translation>&amp;pneumatic</translation>
    </message>
    <message>
        <source>&amp;hydraulisch</source>
        <translation>&amp;hydraulic</translation>
    </message>
    <message>
        <source>das Symbol</source>
        <translation>the symbol</translation>
    </message>
    <message>
        <source>&amp;Zurück</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>&amp;Weiter</source>
        <translation>&amp;Next</translation>
    </message>
    <message>
        <source>Wenn Sie %1 in den Schaltplan einfügen wollen, </source>
        <translation>If you want to insert %1 into the circuit diagram, </translation>
    </message>
    <message>
        <source>bestätigen sie mit Ok und klicken mit der linken Maustaste</source>
        <translation>confirm with OK and click with the left mouse button</translation>
    </message>
    <message>
        <source>an der Einfügeposition.</source>
        <translation>at the place to insert it.</translation>
    </message>
</context>
<context>
    <name>TBitmapPropertyEditorDialogForm</name>
    <message>
        <source>Bildeigenschafteneditor</source>
        <translation>Picture properties</translation>
    </message>
    <message>
        <source>Größe des Bildes an Auswahlrechteck anpassen</source>
        <translation>Fit the picture to the selection rectangle</translation>
    </message>
    <message>
        <source>Seitenverhältnis beibehalten</source>
        <translation>Keep aspect ratio</translation>
    </message>
</context>
<context>
    <name>TBitmapViewerForm</name>
    <message>
        <source>Bild-Betrachter</source>
        <translation>Picture viewer</translation>
    </message>
    <message>
        <source>Vergrößern</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Bild auf Fenstergröße vergrößern</source>
        <translation>Enlarge the picture to the window size</translation>
    </message>
    <message>
        <source>Das Bild kann nicht gelesen werden.</source>
        <translation>The picture cannot be read.</translation>
    </message>
</context>
<context>
    <name>TCatalogueGrid</name>
    <message>
        <source>Inhalt</source>
        <translation>Content</translation>
    </message>
</context>
<context>
    <name>TConnectionObjectList</name>
    <message>
        <source>Offene Leitung</source>
        <translation>Open line</translation>
    </message>
</context>
<context>
    <name>TContactPropertyEditorDialogForm</name>
    <message>
        <source>Relaiszuordnung</source>
        <translation>Relay assignment</translation>
    </message>
    <message>
        <source>Kontaktkonfigurator</source>
        <translation>Contact configurator</translation>
    </message>
</context>
<context>
    <name>TCreateAutomaticControlElementDialogForm</name>
    <message>
        <source>Auswahl in pneu./hydr. Betätigung wandeln</source>
        <translation>Convert selection to pneumatic/hydraulic actuator</translation>
    </message>
    <message>
        <source>Schaltdruck</source>
        <translation>Switching pressure</translation>
    </message>
</context>
<context>
    <name>TCreateControlElementDialogForm</name>
    <message>
        <source>Betätigungsrichtung</source>
        <translation>Direction of actuation</translation>
    </message>
    <message>
        <source>nach rechts</source>
        <translation>to the right</translation>
    </message>
    <message>
        <source>nach unten</source>
        <translation>downwards</translation>
    </message>
    <message>
        <source>nach links</source>
        <translation>to the left</translation>
    </message>
    <message>
        <source>nach oben</source>
        <translation>upwards</translation>
    </message>
    <message>
        <source>Auswahl in Betätigung wandeln</source>
        <translation>Convert selection to actuator</translation>
    </message>
</context>
<context>
    <name>TCreateCylinderDialogForm</name>
    <message>
        <source>Auswahl in Zylinder wandeln</source>
        <translation>Convert selection to cylinder</translation>
    </message>
    <message>
        <source>mm</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Kolbenhub (Simulation)</source>
        <translation>Piston stroke (simulation)</translation>
    </message>
</context>
<context>
    <name>TCreateManualControlElementDialogForm</name>
    <message>
        <source>Auswahl in manuelle Betätigung wandeln</source>
        <translation>Convert selection to manual actuator</translation>
    </message>
</context>
<context>
    <name>TCreatePHSimulatableElementDialogForm</name>
    <message>
        <source>Auswahl in pneum./hydr. Element wandeln</source>
        <translation>Convert selection to pneumatic/hydraulic element</translation>
    </message>
</context>
<context>
    <name>TCreatePartDialogForm</name>
    <message>
        <source>Auswahl wandeln</source>
        <translation>Convert selection</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>Geben Sie bitte eine Bezeichnung ein</source>
        <translation>Please enter a designation</translation>
    </message>
</context>
<context>
    <name>TCreatePistonDialogForm</name>
    <message>
        <source>Dämpfung links</source>
        <translation>Cushioning left</translation>
    </message>
    <message>
        <source>Dämpfung rechts</source>
        <translation>Cushioning right</translation>
    </message>
    <message>
        <source>Auswahl in Kolbenstange wandeln</source>
        <translation>Convert selection to piston rod</translation>
    </message>
</context>
<context>
    <name>TCreateSimulatableElementDialogForm</name>
    <message>
        <source>Auswahl in ZEL-Element wandeln</source>
        <translation>Convert selection to ZEL element</translation>
    </message>
    <message>
        <source>Bauteilenummer</source>
        <translation>Part number</translation>
    </message>
</context>
<context>
    <name>TCreateTypedPartDialogForm</name>
    <message>
        <source>kein</source>
        <translation>none</translation>
    </message>
    <message>
        <source>pneumatisch</source>
        <translation>pneumatic</translation>
    </message>
    <message>
        <source>hydraulisch</source>
        <translation>hydraulic</translation>
    </message>
    <message>
        <source>elektrisch</source>
        <translation>electrical</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Auswahl in typisiertes Element wandeln</source>
        <translation>Convert selection to typed element</translation>
    </message>
</context>
<context>
    <name>TCreateValveDialogForm</name>
    <message>
        <source>Ausrichtung</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>links-rechts</source>
        <translation>left-right</translation>
    </message>
    <message>
        <source>oben-unten</source>
        <translation>top-bottom</translation>
    </message>
    <message>
        <source>Auswahl in Ventil wandeln</source>
        <translation>Convert selection to valve</translation>
    </message>
    <message>
        <source>Anschluss</source>
        <translation>Port</translation>
    </message>
    <message>
        <source>interner Anschluss</source>
        <translation>internal port</translation>
    </message>
    <message>
        <source>Anschlüsse zuordnen</source>
        <translation>Assign ports</translation>
    </message>
    <message>
        <source>in welcher Richtung findet die Bewegung statt</source>
        <translation>in which direction the movement takes place</translation>
    </message>
</context>
<context>
    <name>TCreateValvePartDialogForm</name>
    <message>
        <source>Einträge erzeugen</source>
        <translation>Create entries</translation>
    </message>
    <message>
        <source>Auswahl in Ventilgrundkörper wandeln</source>
        <translation>Convert selection to switching position</translation>
    </message>
    <message>
        <source>Anzahl Anschlüsse</source>
        <translation>Number of ports</translation>
    </message>
    <message>
        <source>nach</source>
        <translation>to</translation>
    </message>
    <message>
        <source>von</source>
        <translation>from</translation>
    </message>
    <message>
        <source>Ein Ventilgrundkörper benötigt mindestens 2 Anschlüsse</source>
        <translation>A switching position needs at least 2 ports</translation>
    </message>
</context>
<context>
    <name>TCylinderPositionSwitchDialogForm</name>
    <message>
        <source>Zylinderschalterkonfigurator</source>
        <translation>Cylinder switch configurator</translation>
    </message>
</context>
<context>
    <name>TCylinderPropertyEditorDialogForm</name>
    <message>
        <source>Zylinderkonfigurator</source>
        <translation>Cylinder configurator</translation>
    </message>
    <message>
        <source>Kolbenseite Durchmesser</source>
        <translation>Piston diameter</translation>
    </message>
    <message>
        <source>Stangenseite Durchmesser</source>
        <translation>Rod diameter</translation>
    </message>
    <message>
        <source>Maximaler Hub</source>
        <translation>Maximum stroke</translation>
    </message>
    <message>
        <source>In Arbeitsstellung</source>
        <translation>In working position</translation>
    </message>
    <message>
        <source>Masse</source>
        <translation>Mass</translation>
    </message>
</context>
<context>
    <name>TCylinderWizzardForm</name>
    <message>
        <source>Zylinder-Wizard</source>
        <translation>Cylinder wizard</translation>
    </message>
    <message>
        <source>Wählen Sie den Typ des Zylinders aus!</source>
        <translation>Choose the type of cylinder!</translation>
    </message>
    <message>
        <source>Zylindertyp</source>
        <translation>Cylinder type</translation>
    </message>
    <message>
        <source>den Zylinder</source>
        <translation>the cylinder</translation>
    </message>
    <message>
        <source>Wählen Sie die Eigenschaften des Kolbens / der Kolbenstange aus!</source>
        <translation>Choose the properties of the piston / piston rod!</translation>
    </message>
    <message>
        <source>einfachwirkend (einfahrend)</source>
        <translation>single-acting (retracting)</translation>
    </message>
    <message>
        <source>einfachwirkend (ausfahrend)</source>
        <translation>single-acting (extending)</translation>
    </message>
    <message>
        <source>doppeltwirkend</source>
        <translation>double-acting</translation>
    </message>
    <message>
        <source>&amp;Kolben</source>
        <translation>&amp;Piston</translation>
    </message>
    <message>
        <source>Kolben&amp;stange</source>
        <translation>Piston &amp;rod</translation>
    </message>
    <message>
        <source>&amp;durchgehend</source>
        <translation>&amp;through rod</translation>
    </message>
    <message>
        <source>&amp;Federrückstellung</source>
        <translation>&amp;Spring return</translation>
    </message>
    <message>
        <source>&amp;Masse</source>
        <translation>&amp;Mass</translation>
    </message>
    <message>
        <source>Wählen Sie einen Kolben aus!</source>
        <translation>Choose a piston!</translation>
    </message>
    <message>
        <source>A&amp;uswahl</source>
        <translation>Sel&amp;ection</translation>
    </message>
    <message>
        <source>Geben Sie noch die fehlenden Daten ein!</source>
        <translation>Enter the missing data!</translation>
    </message>
    <message>
        <source>Zylinder</source>
        <translation>Cylinder</translation>
    </message>
    <message>
        <source>&amp;Bezeichnung</source>
        <translation>&amp;Designation</translation>
    </message>
    <message>
        <source>Bauteil&amp;nummer</source>
        <translation>Part &amp;number</translation>
    </message>
    <message>
        <source>&amp;Kolbenseite Durchmesser</source>
        <translation>&amp;Piston diameter</translation>
    </message>
    <message>
        <source>&amp;Stangenseite Durchmesser</source>
        <translation>&amp;Rod diameter</translation>
    </message>
    <message>
        <source>Maximaler &amp;Hub</source>
        <translation>Maximum &amp;stroke</translation>
    </message>
    <message>
        <source>&amp;Federkraft</source>
        <translation>Spring &amp;force</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>eine</source>
        <translation>one</translation>
    </message>
    <message>
        <source>zwei</source>
        <translation>two</translation>
    </message>
</context>
<context>
    <name>TDictionaryDialogForm</name>
    <message>
        <source>Wörterbuch</source>
        <translation>Dictionary</translation>
    </message>
    <message>
        <source>Deutsch - Englisch</source>
        <translation>German - English</translation>
    </message>
    <message>
        <source>Englisch - Deutsch</source>
        <translation>English - German</translation>
    </message>
    <message>
        <source>Suche:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Das Wörterbuch ist nicht verfügbar: die Inhaltsdatenbank fehlt oder ist nicht lesbar.</source>
        <translation>The dictionary is not available: the content database is missing or cannot be read.</translation>
    </message>
</context>
<context>
    <name>TFastTimer</name>
    <message>
        <source>Nicht genügend Timer verfügbar.</source>
        <translation>Not enough timers available.</translation>
    </message>
</context>
<context>
    <name>TFormulaEditorForm</name>
    <message>
        <source>Formeleditor</source>
        <translation>Formula editor</translation>
    </message>
    <message>
        <source>Ausdruck negieren</source>
        <translation>Negate expression</translation>
    </message>
    <message>
        <source>steigende Flanke</source>
        <translation>rising edge</translation>
    </message>
    <message>
        <source>fallende Flanke</source>
        <translation>falling edge</translation>
    </message>
    <message>
        <source>UND</source>
        <translation>AND</translation>
    </message>
    <message>
        <source>ODER</source>
        <translation>OR</translation>
    </message>
    <message>
        <source>immer wahr</source>
        <translation>always true</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Variable aus Liste auswählen</source>
        <translation>Choose a variable from the list</translation>
    </message>
</context>
<context>
    <name>TGrafcetActionEditorDialogForm</name>
    <message>
        <source>Grafcet: kontinuierlich wirkende Aktion</source>
        <translation>GRAFCET: continuous action</translation>
    </message>
    <message>
        <source>Aktion</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Ausgangsvariable, die bei aktivem Schritt den Wert TRUE erhält</source>
        <translation>Output variable that is TRUE while the step is active</translation>
    </message>
</context>
<context>
    <name>TGrafcetActionOnEventEditorDialogForm</name>
    <message>
        <source>Grafcet: Aktion bei Ereignis</source>
        <translation>GRAFCET: action on event</translation>
    </message>
    <message>
        <source>Ereignis</source>
        <translation>Event</translation>
    </message>
    <message>
        <source>Ereignis als boolscher Ausdruck</source>
        <translation>Event as a Boolean expression</translation>
    </message>
</context>
<context>
    <name>TGrafcetActionWithConditionEditorDialogForm</name>
    <message>
        <source>Bedingung</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Zuweisungsbedingung als boolscher Ausdruck</source>
        <translation>Assignment condition as a Boolean expression</translation>
    </message>
    <message>
        <source>Grafcet: verzögerte Aktion</source>
        <translation>GRAFCET: delayed action</translation>
    </message>
    <message>
        <source>Grafcet: zeitbegrenzte Aktion</source>
        <translation>GRAFCET: time-limited action</translation>
    </message>
    <message>
        <source>Grafcet: Aktion mit Zuweisungsbedingung</source>
        <translation>GRAFCET: action with assignment condition</translation>
    </message>
</context>
<context>
    <name>TGrafcetActionWithForcingOrderEditorDialogForm</name>
    <message>
        <source>Grafcet: zwangssteuernder Befehl</source>
        <translation>GRAFCET: forcing order</translation>
    </message>
    <message>
        <source>Bezeichnung Teilgrafcet</source>
        <translation>Name of the partial grafcet</translation>
    </message>
    <message>
        <source>Zwangssteuerung</source>
        <translation>Forcing</translation>
    </message>
    <message>
        <source>Bestimmte Situation</source>
        <translation>Given situation</translation>
    </message>
    <message>
        <source>Momentane Situation {*}</source>
        <translation>Current situation {*}</translation>
    </message>
    <message>
        <source>Leere Situation {}</source>
        <translation>Empty situation {}</translation>
    </message>
    <message>
        <source>Anfangssituation {INIT}</source>
        <translation>Initial situation {INIT}</translation>
    </message>
    <message>
        <source>Situation</source>
        <translation>Situation</translation>
    </message>
</context>
<context>
    <name>TGrafcetBaseStepEditorDialogForm</name>
    <message>
        <source>Grafcet: Schritt</source>
        <translation>GRAFCET: step</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Name des Schrittes</source>
        <translation>Name of the step</translation>
    </message>
    <message>
        <source>(üblicherweise eine Nummer)</source>
        <translation>(usually a number)</translation>
    </message>
    <message>
        <source>Aktiver Schritt </source>
        <translation>Active step </translation>
    </message>
    <message>
        <source>Aktivierungsverbindung</source>
        <translation>Activation link</translation>
    </message>
</context>
<context>
    <name>TGrafcetBaseTransitionEditorDialogForm</name>
    <message>
        <source>Grafcet: Transition</source>
        <translation>GRAFCET: transition</translation>
    </message>
    <message>
        <source>Transitionsname</source>
        <translation>Transition name</translation>
    </message>
    <message>
        <source>Bezeichnung der Transition</source>
        <translation>Name of the transition</translation>
    </message>
    <message>
        <source>(die Klammern werden automatisch ergänzt)</source>
        <translation>(the brackets are added automatically)</translation>
    </message>
    <message>
        <source>Bedingung</source>
        <translation>Condition</translation>
    </message>
    <message>
        <source>Transitionsbedingung als boolscher Ausdruck</source>
        <translation>Transition condition as a Boolean expression</translation>
    </message>
</context>
<context>
    <name>TGrafcetEnclosureEditorDialogForm</name>
    <message>
        <source>Grafcet: Einschließung</source>
        <translation>GRAFCET: enclosure</translation>
    </message>
    <message>
        <source>Name der Einschließung</source>
        <translation>Name of the enclosure</translation>
    </message>
    <message>
        <source>einschließender Schritt, der die Einschließung steuert</source>
        <translation>enclosing step that controls the enclosure</translation>
    </message>
</context>
<context>
    <name>TGrafcetPartEditorDialogForm</name>
    <message>
        <source>Grafcet: Teilgrafcet</source>
        <translation>GRAFCET: partial grafcet</translation>
    </message>
    <message>
        <source>Name des Teilgrafcet</source>
        <translation>Name of the partial grafcet</translation>
    </message>
    <message>
        <source>(das &quot;G&quot; wird automatisch ergänzt)</source>
        <translation>(the &quot;G&quot; is added automatically)</translation>
    </message>
    <message>
        <source>Variable</source>
        <translation>Variable</translation>
    </message>
</context>
<context>
    <name>TGrafcetSimulatableElementEditorDialogForm</name>
    <message>
        <source>Grafcet-Konfigurator</source>
        <translation>GRAFCET configurator</translation>
    </message>
    <message>
        <source>Kommentar </source>
        <translation>Comment </translation>
    </message>
    <message>
        <source>(die Anführungszeichen werden automatisch eingefügt)</source>
        <translation>(the quotation marks are added automatically)</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Zeilenumbruch: &lt;Strg&gt;+&lt;Enter&gt;</source>
        <translation>Line break: &lt;Ctrl&gt;+&lt;Enter&gt;</translation>
    </message>
    <message>
        <source>Formeleditor aufrufen</source>
        <translation>Open the formula editor</translation>
    </message>
</context>
<context>
    <name>TGrafcetStoredActionEditorDialogForm</name>
    <message>
        <source>Zuordnung eines Wertes zu einer Ausgangsvariablen</source>
        <translation>Assigning a value to an output variable</translation>
    </message>
    <message>
        <source>Grafcet: Aktion bei Aktivierung</source>
        <translation>GRAFCET: action on activation</translation>
    </message>
    <message>
        <source>Grafcet: Aktion bei Deaktivierung</source>
        <translation>GRAFCET: action on deactivation</translation>
    </message>
</context>
<context>
    <name>TGrafcetSynchronisationEditorDialogForm</name>
    <message>
        <source>Grafcet: parallele Ablaufkette</source>
        <translation>GRAFCET: parallel sequences</translation>
    </message>
    <message>
        <source>Anzahl parallele Ablaufketten</source>
        <translation>Number of parallel sequences</translation>
    </message>
    <message>
        <source>Grafcet: Aktivierung parallele Ablaufkette</source>
        <translation>GRAFCET: start of parallel sequences</translation>
    </message>
    <message>
        <source>Grafcet: Synchron. parallele Ablaufkette</source>
        <translation>GRAFCET: synchronisation of parallel sequences</translation>
    </message>
</context>
<context>
    <name>TGrafcetTransitionWithActionEditorDialogForm</name>
    <message>
        <source>Grafcet: Aktion bei Auslösung</source>
        <translation>GRAFCET: action on clearing</translation>
    </message>
    <message>
        <source>Aktion</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>Zuordnung eines Wertes zu einer Ausgangsvariablen</source>
        <translation>Assigning a value to an output variable</translation>
    </message>
</context>
<context>
    <name>THydraulicAccumulatorControlBlockPropertyEditorForm</name>
    <message>
        <source>Speichersteuerblockkonfigurator</source>
        <translation>Accumulator control block configurator</translation>
    </message>
    <message>
        <source>Ventil 1 gesperrt</source>
        <translation>Valve 1 closed</translation>
    </message>
    <message>
        <source>Ventil 2 gesperrt</source>
        <translation>Valve 2 closed</translation>
    </message>
    <message>
        <source>Ansprechdruck</source>
        <translation>Set pressure</translation>
    </message>
</context>
<context>
    <name>THydraulicAccumulatorEditorDialogForm</name>
    <message>
        <source>Hydraulikspeicherkonfigurator</source>
        <translation>Hydraulic accumulator configurator</translation>
    </message>
    <message>
        <source>Druck</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Volumen</source>
        <translation>Volume</translation>
    </message>
</context>
<context>
    <name>THydraulicSourceEditorDialogForm</name>
    <message>
        <source>Hydraulikpumpenkonfigurator</source>
        <translation>Hydraulic pump configurator</translation>
    </message>
    <message>
        <source>Aktiv</source>
        <translation>Active</translation>
    </message>
</context>
<context>
    <name>TIOBlockEditorDialogForm</name>
    <message>
        <source>IO-Interface-Konfigurator</source>
        <translation>I/O interface configurator</translation>
    </message>
    <message>
        <source>Geräteklasse</source>
        <translation>Device class</translation>
    </message>
    <message>
        <source>Gerät</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>Zuordnung der Kanäle</source>
        <translation>Channel assignment</translation>
    </message>
    <message>
        <source>Ein Element kann nur einmal verknüpft werden</source>
        <translation>An element can only be linked once</translation>
    </message>
</context>
<context>
    <name>TInfoForm</name>
    <message>
        <source>Info</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Version:</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
</context>
<context>
    <name>TLArc</name>
    <message>
        <source>Bogen</source>
        <translation>Arc</translation>
    </message>
</context>
<context>
    <name>TLBitMap</name>
    <message>
        <source>Bild</source>
        <translation>Picture</translation>
    </message>
</context>
<context>
    <name>TLCad</name>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>File %1 cannot be created</translation>
    </message>
    <message>
        <source>Fehler beim Schreiben der Datei %1</source>
        <translation>Error writing the file %1</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht geöffnet werden</source>
        <translation>File %1 cannot be opened</translation>
    </message>
    <message>
        <source>Fehler beim Lesen der Datei %1</source>
        <translation>Error reading the file %1</translation>
    </message>
    <message>
        <source>Die Datei %1 ist keine Zeichnung: sie enthält weder einen Dateikopf noch ein Objekt.</source>
        <translation>The file %1 is not a drawing: it contains neither a file header nor an object.</translation>
    </message>
</context>
<context>
    <name>TLCadHeader</name>
    <message>
        <source>Die Datei hat den falschen Dateityp</source>
        <translation>The file is of the wrong type</translation>
    </message>
    <message>
        <source>Die Datei hat die falsche Dateiversion</source>
        <translation>The file has the wrong file version</translation>
    </message>
</context>
<context>
    <name>TLCurrentPathsDisplay</name>
    <message>
        <source>Strompfade aktualisieren</source>
        <translation>Update current paths</translation>
    </message>
</context>
<context>
    <name>TLDraft</name>
    <message>
        <source>Ungültiger Wert für %1: %2</source>
        <translation>Invalid value for %1: %2</translation>
    </message>
</context>
<context>
    <name>TLEllipse</name>
    <message>
        <source>Kreis/Ellipse</source>
        <translation>Circle/ellipse</translation>
    </message>
</context>
<context>
    <name>TLGroupedShape</name>
    <message>
        <source>Gruppe von Objekten</source>
        <translation>Group of objects</translation>
    </message>
</context>
<context>
    <name>TLHardwareManager</name>
    <message>
        <source>Das E/A-Plug-in &quot;%1&quot; hat einen Fehler ausgelöst und wird nicht verwendet.</source>
        <translation>The I/O plug-in &quot;%1&quot; raised an error and is not used.</translation>
    </message>
</context>
<context>
    <name>TLLine</name>
    <message>
        <source>Linie</source>
        <translation>Line</translation>
    </message>
</context>
<context>
    <name>TLLinkLine</name>
    <message>
        <source>Verbindungslinie</source>
        <translation>Connecting line</translation>
    </message>
</context>
<context>
    <name>TLLinkPoint</name>
    <message>
        <source>Verbindungspunkt</source>
        <translation>Connection point</translation>
    </message>
</context>
<context>
    <name>TLPolyLine</name>
    <message>
        <source>Linienfolge</source>
        <translation>Polyline</translation>
    </message>
</context>
<context>
    <name>TLPolygone</name>
    <message>
        <source>Vieleck</source>
        <translation>Polygon</translation>
    </message>
</context>
<context>
    <name>TLReader</name>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Integerwert</source>
        <translation>&apos;%1&apos; is not a valid integer</translation>
    </message>
    <message>
        <source>&apos;%1&apos; ist kein gültiger Gleitkommawert</source>
        <translation>&apos;%1&apos; is not a valid floating-point number</translation>
    </message>
    <message>
        <source>Eigenschaft Header nicht gefunden</source>
        <translation>Property Header not found</translation>
    </message>
    <message>
        <source>Unbekannter Eigenschaftstyp</source>
        <translation>Unknown property type</translation>
    </message>
    <message>
        <source>Ungültige Binärdaten</source>
        <translation>Invalid binary data</translation>
    </message>
    <message>
        <source>Fehler in Datei in Zeile %1: </source>
        <translation>Error in file at line %1: </translation>
    </message>
    <message>
        <source>Fehler beim Einfügen: </source>
        <translation>Error while pasting: </translation>
    </message>
    <message>
        <source>Objekte zu tief verschachtelt</source>
        <translation>Objects nested too deeply</translation>
    </message>
    <message>
        <source>Objekt nicht registriert</source>
        <translation>Object not registered</translation>
    </message>
    <message>
        <source>TLDraft als Anker erwartet</source>
        <translation>TLDraft expected as anchor</translation>
    </message>
    <message>
        <source>TLShape als Anker erwartet</source>
        <translation>TLShape expected as anchor</translation>
    </message>
    <message>
        <source>TLDrawingShape als Anker erwartet</source>
        <translation>TLDrawingShape expected as anchor</translation>
    </message>
    <message>
        <source>Registriertes Objekt nicht gefunden</source>
        <translation>Registered object not found</translation>
    </message>
</context>
<context>
    <name>TLRectangle</name>
    <message>
        <source>Rechteck</source>
        <translation>Rectangle</translation>
    </message>
</context>
<context>
    <name>TLSimulationManager</name>
    <message>
        <source>Es sind nicht simulierbare Elemente enthalten</source>
        <translation>The drawing contains elements that cannot be simulated</translation>
    </message>
    <message>
        <source>Es gibt offene Anschlüsse</source>
        <translation>There are open connections</translation>
    </message>
    <message>
        <source>Es gibt offene Leitungen</source>
        <translation>There are open lines</translation>
    </message>
    <message>
        <source>Der Grafcet-Plan kann nicht simuliert werden</source>
        <translation>The GRAFCET chart cannot be simulated</translation>
    </message>
    <message>
        <source>Beenden Sie eine oder mehrere Simulationen</source>
        <translation>Stop one or more simulations</translation>
    </message>
</context>
<context>
    <name>TLText</name>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
</context>
<context>
    <name>TLZELLinkLine</name>
    <message>
        <source>T-Verbinder einfügen</source>
        <translation>Insert T-connector</translation>
    </message>
</context>
<context>
    <name>TLZelDiagram</name>
    <message>
        <source>Zeit [s]</source>
        <translation>Time [s]</translation>
    </message>
</context>
<context>
    <name>TLZelLayer</name>
    <message>
        <source>Um eine Auswahl zu wandeln, <byte value="xd"/>
muss genau ein Rechteck in der Auswahl enthalten sein, <byte value="xd"/>
welches alle anderen Formen umfasst!</source>
        <translation>To convert a selection, <byte value="xd"/>
it must contain exactly one rectangle <byte value="xd"/>
that encloses all other shapes!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in eine pneumatische oder hydraulische<byte value="xd"/>
Betätigung zu wandeln, muss genau ein pneumatischer<byte value="xd"/>
oder hydraulischer Anschluss (Betätigung) in der Auswahl enthalten sein</source>
        <translation>To convert a selection to a pneumatic or hydraulic<byte value="xd"/>
actuator, it must contain exactly one pneumatic<byte value="xd"/>
or hydraulic port (actuator)</translation>
    </message>
    <message>
        <source>Um eine Auswahl in ein Ventil zu wandeln, <byte value="xd"/>
müssen mindestens zwei Ventilgrundkörper in der Auswahl enthalten sein!</source>
        <translation>To convert a selection to a valve, <byte value="xd"/>
it must contain at least two switching positions!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in ein Ventil zu wandeln, <byte value="xd"/>
müssen mindestens zwei Betätigungen in der Auswahl enthalten sein!</source>
        <translation>To convert a selection to a valve, <byte value="xd"/>
it must contain at least two actuators!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in ein Ventil zu wandeln, <byte value="xd"/>
muss genau ein Text in der Auswahl enthalten sein!</source>
        <translation>To convert a selection to a valve, <byte value="xd"/>
it must contain exactly one text!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in ein Ventil zu wandeln, <byte value="xd"/>
muss die Anzahl der Anschlüsse mit der Anzahl <byte value="xd"/>
der Anschlüsse der Ventilgrundkörper übereinstimmen!</source>
        <translation>To convert a selection to a valve, <byte value="xd"/>
the number of ports must match the number <byte value="xd"/>
of ports of the switching positions!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in ein Ventil zu wandeln, <byte value="xd"/>
dürfen nur Ventilanschlüsse verwendet werden!</source>
        <translation>To convert a selection to a valve, <byte value="xd"/>
only valve ports may be used!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in einen Zylinder zu wandeln, <byte value="xd"/>
muss genau ein Kolben in der Auswahl enthalten sein.</source>
        <translation>To convert a selection to a cylinder, <byte value="xd"/>
it must contain exactly one piston.</translation>
    </message>
    <message>
        <source>Um eine Auswahl in einen Zylinder zu wandeln, <byte value="xd"/>
muss genau ein Text in der Auswahl enthalten sein!</source>
        <translation>To convert a selection to a cylinder, <byte value="xd"/>
it must contain exactly one text!</translation>
    </message>
    <message>
        <source>Um eine Auswahl in ein ZEL-Element zu wandeln, <byte value="xd"/>
muss genau ein Text in der Auswahl enthalten sein!</source>
        <translation>To convert a selection to a ZEL element, <byte value="xd"/>
it must contain exactly one text!</translation>
    </message>
</context>
<context>
    <name>TLZelReader</name>
    <message>
        <source>TLValvePart als Anker erwartet</source>
        <translation>TLValvePart expected as anchor</translation>
    </message>
    <message>
        <source>TLZelDiagram als Anker erwartet</source>
        <translation>TLZelDiagram expected as anchor</translation>
    </message>
</context>
<context>
    <name>TLZelTextbox</name>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Bearb.</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>Gepr.</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Blatt</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Zust:</source>
        <translation>Rev:</translation>
    </message>
    <message>
        <source>Änderung</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>(Urspr.)</source>
        <translation>(Orig.)</translation>
    </message>
    <message>
        <source>(Ers. f.)</source>
        <translation>(Repl. for)</translation>
    </message>
    <message>
        <source>(Erst. d.)</source>
        <translation>(Repl. by)</translation>
    </message>
</context>
<context>
    <name>TLanguageDialogForm</name>
    <message>
        <source>Sprache auswählen</source>
        <translation>Select language</translation>
    </message>
    <message>
        <source>Die Sprachdatei für &quot;%1&quot; kann nicht geladen werden.</source>
        <translation>The language file for &quot;%1&quot; cannot be loaded.</translation>
    </message>
</context>
<context>
    <name>TLicenseAgreementDialogForm</name>
    <message>
        <source>Lizenzvereinbarung</source>
        <translation>Licence agreement</translation>
    </message>
    <message>
        <source>Kann die Lizenzvereinbarung nicht finden.</source>
        <translation>Cannot find the licence agreement.</translation>
    </message>
    <message>
        <source>Ihre Installation scheint unvollständig zu sein.</source>
        <translation>Your installation seems to be incomplete.</translation>
    </message>
    <message>
        <source>Bitte installieren Sie das Programm neu.</source>
        <translation>Please reinstall the program.</translation>
    </message>
</context>
<context>
    <name>TMPGViewerForm</name>
    <message>
        <source>Filme</source>
        <translation>Films</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Ausgewählten Film starten</source>
        <translation>Play the chosen film</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Film unterbrechen</source>
        <translation>Pause the film</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Film beenden</source>
        <translation>Stop the film</translation>
    </message>
    <message>
        <source>Der Film kann nicht abgespielt werden.</source>
        <translation>The film cannot be played.</translation>
    </message>
</context>
<context>
    <name>TNewSheetPropertiesForm</name>
    <message>
        <source>Programmeinstellungen</source>
        <translation>Program settings</translation>
    </message>
    <message>
        <source>Erster Schritt</source>
        <translation>First step</translation>
    </message>
    <message>
        <source>X-Teilung Weg-Zeit-Diagramm</source>
        <translation>X division of the displacement-time diagram</translation>
    </message>
    <message>
        <source>mm/s</source>
        <translation>mm/s</translation>
    </message>
    <message>
        <source>Schriftfeld</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>Firma nicht in das Schriftfeld übernehmen</source>
        <translation>Do not put the company into the title block</translation>
    </message>
    <message>
        <source>Firmenbezeichnung in das Schriftfeld übernehmen</source>
        <translation>Put the company name into the title block</translation>
    </message>
    <message>
        <source>Firmenlogo in das Schriftfeld übernehmen</source>
        <translation>Put the company logo into the title block</translation>
    </message>
    <message>
        <source>Alle (*.jpg *.jpeg *.png *.bmp);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;Portable Network Graphics (*.png);;Bitmaps (*.bmp)</source>
        <translation>All (*.jpg *.jpeg *.png *.bmp);;JPEG picture (*.jpg);;JPEG picture (*.jpeg);;Portable Network Graphics (*.png);;Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>Allgemein</source>
        <translation>General</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Vergrößern/Verkleinern</source>
        <translation>Zoom in/out</translation>
    </message>
    <message>
        <source>Verschieben</source>
        <translation>Scroll</translation>
    </message>
    <message>
        <source>Aktion bei Maus-Srollrad</source>
        <translation>Mouse wheel action</translation>
    </message>
    <message>
        <source>Voreinstellungen bei Programmstart:</source>
        <translation>Defaults at program start:</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Textgröße</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Linienstärke</source>
        <translation>Line width</translation>
    </message>
    <message>
        <source>Update</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Nach Updates suchen</source>
        <translation>Check for updates</translation>
    </message>
    <message>
        <source>Prüfe auf Updates alle</source>
        <translation>Check for updates every</translation>
    </message>
    <message>
        <source>Tage</source>
        <translation>days</translation>
    </message>
    <message>
        <source>Nutzerdaten</source>
        <translation>User data</translation>
    </message>
    <message>
        <source>Zusätzliche Felder in Stückliste</source>
        <translation>Additional fields in the parts list</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>in Summenliste</source>
        <translation>in summary list</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
</context>
<context>
    <name>TNotepadForm</name>
    <message>
        <source>Erster Datensatz</source>
        <translation>First record</translation>
    </message>
    <message>
        <source>Voriger Datensatz</source>
        <translation>Previous record</translation>
    </message>
    <message>
        <source>Nächster Datensatz</source>
        <translation>Next record</translation>
    </message>
    <message>
        <source>Letzter Datensatz</source>
        <translation>Last record</translation>
    </message>
    <message>
        <source>Datensatz einfügen</source>
        <translation>Insert record</translation>
    </message>
    <message>
        <source>Datensatz löschen</source>
        <translation>Delete record</translation>
    </message>
    <message>
        <source>Datensatz bearbeiten</source>
        <translation>Edit record</translation>
    </message>
    <message>
        <source>Daten übernehmen</source>
        <translation>Save changes</translation>
    </message>
    <message>
        <source>Bearbeitung abbrechen</source>
        <translation>Cancel editing</translation>
    </message>
    <message>
        <source>Notizblock</source>
        <translation>Notepad</translation>
    </message>
    <message>
        <source>Suchen nach:</source>
        <translation>Search for:</translation>
    </message>
    <message>
        <source>im Titel</source>
        <translation>in the title</translation>
    </message>
    <message>
        <source>in Titel und Inhalt</source>
        <translation>in title and content</translation>
    </message>
    <message>
        <source>Suche starten</source>
        <translation>Start search</translation>
    </message>
    <message>
        <source>Suche löschen</source>
        <translation>Clear search</translation>
    </message>
    <message>
        <source>Titel:</source>
        <translation>Title:</translation>
    </message>
    <message>
        <source>Änderungen speichern?</source>
        <translation>Save changes?</translation>
    </message>
</context>
<context>
    <name>TPDFViewerForm</name>
    <message>
        <source>PDF-Betrachter</source>
        <translation>PDF viewer</translation>
    </message>
    <message>
        <source>Seite zurück|Eine Seite zurückblättern</source>
        <translation>Previous page|Go back one page</translation>
    </message>
    <message>
        <source>Seite vor|Eine Seite vorblättern</source>
        <translation>Next page|Go forward one page</translation>
    </message>
    <message>
        <source>Ganze Seite</source>
        <translation>Whole page</translation>
    </message>
    <message>
        <source>Aktuelle Größe</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>Seitenbreite</source>
        <translation>Page width</translation>
    </message>
    <message>
        <source>Das Dokument kann nicht gelesen werden.</source>
        <translation>The document cannot be read.</translation>
    </message>
</context>
<context>
    <name>TPartListManager</name>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Menge</source>
        <translation>Quantity</translation>
    </message>
    <message>
        <source>Einheit</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Bauteilnummer</source>
        <translation>Part number</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>detailierte Liste</source>
        <translation>detailed list</translation>
    </message>
    <message>
        <source>Summenliste</source>
        <translation>summary list</translation>
    </message>
    <message>
        <source>Stück</source>
        <translation>pcs</translation>
    </message>
    <message>
        <source>Datei %1 kann nicht erstellt werden</source>
        <translation>File %1 cannot be created</translation>
    </message>
</context>
<context>
    <name>TPartSearchForm</name>
    <message>
        <source>Symbolsuche</source>
        <translation>Symbol search</translation>
    </message>
    <message>
        <source>Suchen nach:</source>
        <translation>Search for:</translation>
    </message>
    <message>
        <source>geben Sie für die Suche mindestens 4 Zeichen ein</source>
        <translation>enter at least 4 characters to search</translation>
    </message>
    <message>
        <source>Bezeichnung enthält</source>
        <translation>Designation contains</translation>
    </message>
    <message>
        <source>alle &amp;Worte</source>
        <translation>all &amp;words</translation>
    </message>
    <message>
        <source>&amp;mindestens ein Wort</source>
        <translation>at &amp;least one word</translation>
    </message>
    <message>
        <source>Suche &amp;löschen</source>
        <translation>&amp;Clear search</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Insert</translation>
    </message>
    <message>
        <source>1 Symbol gefunden</source>
        <translation>1 symbol found</translation>
    </message>
    <message>
        <source>%1 Symbole gefunden</source>
        <translation>%1 symbols found</translation>
    </message>
</context>
<context>
    <name>TPilotOperatedNoReturnValveEditorDialogForm</name>
    <message>
        <source>Konfigurator entsperrbares Rückschlagventil</source>
        <translation>Pilot-operated check valve configurator</translation>
    </message>
    <message>
        <source>Schaltdruck</source>
        <translation>Switching pressure</translation>
    </message>
</context>
<context>
    <name>TPistonPositionSwitchDialogEditorForm</name>
    <message>
        <source>Grenztasterkonfigurator</source>
        <translation>Limit switch configurator</translation>
    </message>
</context>
<context>
    <name>TPositionSwitchDialogEditorForm</name>
    <message>
        <source>Auslösender Zylinder</source>
        <translation>Actuating cylinder</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
</context>
<context>
    <name>TPressureSwitchContactPropertyEditorDialogForm</name>
    <message>
        <source>Druckschalter-
zuordnung</source>
        <translation>Pressure switch
assignment</translation>
    </message>
    <message>
        <source>Druckschalterkontaktkonfigurator</source>
        <translation>Pressure switch contact configurator</translation>
    </message>
</context>
<context>
    <name>TPressureSwitchEditorDialogForm</name>
    <message>
        <source>Druckschalterkonfigurator</source>
        <translation>Pressure switch configurator</translation>
    </message>
    <message>
        <source>Schaltdruck</source>
        <translation>Switching pressure</translation>
    </message>
</context>
<context>
    <name>TPropertyEditorDialogForm</name>
    <message>
        <source>Eigenschaftseditor</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Links</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Oben</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Eigenschaften</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Details</translation>
    </message>
</context>
<context>
    <name>TProximitySwitchEditorDialogForm</name>
    <message>
        <source>Näherungsschalterkonfigurator</source>
        <translation>Proximity switch configurator</translation>
    </message>
    <message>
        <source>C (kapazitiv)</source>
        <translation>C (capacitive)</translation>
    </message>
    <message>
        <source>I (induktiv)</source>
        <translation>I (inductive)</translation>
    </message>
    <message>
        <source>U (Ultraschall)</source>
        <translation>U (ultrasonic)</translation>
    </message>
    <message>
        <source>R (fotoelektrisch reflektierend)</source>
        <translation>R (photoelectric, retro-reflective)</translation>
    </message>
    <message>
        <source>D (fotoelektrisch diffus reflektierend)</source>
        <translation>D (photoelectric, diffuse)</translation>
    </message>
    <message>
        <source>M (nichtmechanisch)</source>
        <translation>M (non-mechanical)</translation>
    </message>
    <message>
        <source>- (magnetisch)</source>
        <translation>- (magnetic)</translation>
    </message>
    <message>
        <source>Typ</source>
        <translation>Type</translation>
    </message>
</context>
<context>
    <name>TRelayEditorDialogForm</name>
    <message>
        <source>Relaiskonfigurator</source>
        <translation>Relay configurator</translation>
    </message>
    <message>
        <source>Verzögerung</source>
        <translation>Delay</translation>
    </message>
</context>
<context>
    <name>TSettingsStateDiagramForm</name>
    <message>
        <source>Einstellungen Weg-Zeit-Diagramm</source>
        <translation>Displacement-time diagram settings</translation>
    </message>
    <message>
        <source>Projekt:</source>
        <translation>Project:</translation>
    </message>
    <message>
        <source>X-Teilung Weg-Zeit-Diagramm</source>
        <translation>X division of the displacement-time diagram</translation>
    </message>
    <message>
        <source>mm/s</source>
        <translation>mm/s</translation>
    </message>
    <message>
        <source>Hinzufügen</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Löschen</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Bauteil</source>
        <translation>Component</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Weitere Farben..</source>
        <translation>More colours..</translation>
    </message>
    <message>
        <source>Bitte entfernen Sie die doppelten Elemente aus der Liste</source>
        <translation>Please remove the duplicate elements from the list</translation>
    </message>
</context>
<context>
    <name>TShutOffValveEditorDialogForm</name>
    <message>
        <source>Absperrventilkonfigurator</source>
        <translation>Shut-off valve configurator</translation>
    </message>
    <message>
        <source>Gesperrt</source>
        <translation>Closed</translation>
    </message>
</context>
<context>
    <name>TSignalLampEditorDialogForm</name>
    <message>
        <source>Signallampenkonfigurator</source>
        <translation>Indicator lamp configurator</translation>
    </message>
    <message>
        <source>Farbe</source>
        <translation>Colour</translation>
    </message>
</context>
<context>
    <name>TSimulatableBaseEditorDialogForm</name>
    <message>
        <source>Eigenschaftseditor ZEL-Grundelement</source>
        <translation>Properties of the ZEL basic element</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Wert</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Nutzerdaten</source>
        <translation>User data</translation>
    </message>
</context>
<context>
    <name>TSimulatableEditorDialogForm</name>
    <message>
        <source>Eigenschaftseditor ZEL-Element</source>
        <translation>Properties of the ZEL element</translation>
    </message>
    <message>
        <source>Bauteilnummer</source>
        <translation>Part number</translation>
    </message>
    <message>
        <source>Foto</source>
        <translation>Photo</translation>
    </message>
    <message>
        <source>Schnitt</source>
        <translation>Sectional view</translation>
    </message>
    <message>
        <source>kein</source>
        <translation>none</translation>
    </message>
</context>
<context>
    <name>TSimulationLists</name>
    <message>
        <source>Nicht simulierbares Elemente</source>
        <translation>Element cannot be simulated</translation>
    </message>
</context>
<context>
    <name>TSimulationObject</name>
    <message>
        <source>Offene Anschlüsse</source>
        <translation>Open connections</translation>
    </message>
</context>
<context>
    <name>TSolenoidEditorDialogForm</name>
    <message>
        <source>Zuordnung 
Magnetbetätigung</source>
        <translation>Solenoid
assignment</translation>
    </message>
    <message>
        <source>Magnetspulenkonfigurator</source>
        <translation>Solenoid configurator</translation>
    </message>
</context>
<context>
    <name>TSourceEditorDialogForm</name>
    <message>
        <source>Druckluftquellenkonfigurator</source>
        <translation>Compressed-air source configurator</translation>
    </message>
    <message>
        <source>Druck</source>
        <translation>Pressure</translation>
    </message>
    <message>
        <source>Durchfluss</source>
        <translation>Flow rate</translation>
    </message>
</context>
<context>
    <name>TSpecialPressureValveDialogForm</name>
    <message>
        <source>Druckbegrenzungs-/Druckminderventilkonfigurator</source>
        <translation>Pressure relief/pressure reducing valve configurator</translation>
    </message>
    <message>
        <source>Ansprechdruck</source>
        <translation>Set pressure</translation>
    </message>
    <message>
        <source>Druckregelventil-Konfigurator</source>
        <translation>Pressure regulating valve configurator</translation>
    </message>
    <message>
        <source>Wartungseinheit-Konfigurator</source>
        <translation>Service unit configurator</translation>
    </message>
    <message>
        <source>Druckbegrenzungsventil-Konfigurator</source>
        <translation>Pressure relief valve configurator</translation>
    </message>
    <message>
        <source>Druckminderventil-Konfigurator</source>
        <translation>Pressure reducing valve configurator</translation>
    </message>
    <message>
        <source>bar (Überdruck)</source>
        <translation>bar (gauge)</translation>
    </message>
</context>
<context>
    <name>TStateDiagramForm</name>
    <message>
        <source>Weg-Zeit-Diagramm</source>
        <translation>Displacement-time diagram</translation>
    </message>
    <message>
        <source>&amp;Einstellungen</source>
        <translation>&amp;Settings</translation>
    </message>
    <message>
        <source>Automatischer Vorschub</source>
        <translation>Automatic scrolling</translation>
    </message>
</context>
<context>
    <name>TTerminalBlockEditorDialogForm</name>
    <message>
        <source>Anzahl Klemmen</source>
        <translation>Number of terminals</translation>
    </message>
</context>
<context>
    <name>TTextInputDialogForm</name>
    <message>
        <source>Text eingeben</source>
        <translation>Enter text</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Zeilenumbruch: &lt;Strg&gt;+&lt;Enter&gt;</source>
        <translation>Line break: &lt;Ctrl&gt;+&lt;Enter&gt;</translation>
    </message>
</context>
<context>
    <name>TTextPropertyEditorDialogForm</name>
    <message>
        <source>Texteigenschaftseditor</source>
        <translation>Text properties</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Zeilenumbruch: &lt;Strg&gt;+&lt;Enter&gt;</source>
        <translation>Line break: &lt;Ctrl&gt;+&lt;Enter&gt;</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Textgröße</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>&amp;Other...</source>
        <translation>&amp;Other...</translation>
    </message>
    <message>
        <source>Textfarbe</source>
        <translation>Text colour</translation>
    </message>
</context>
<context>
    <name>TThrottleEditorDialogForm</name>
    <message>
        <source>Drosselventilkonfigurator</source>
        <translation>Throttle valve configurator</translation>
    </message>
    <message>
        <source>Öffnungsgrad</source>
        <translation>Opening</translation>
    </message>
</context>
<context>
    <name>TTimingElementPropertyEditorDialogForm</name>
    <message>
        <source>Zeitgliedkonfigurator</source>
        <translation>Time delay valve configurator</translation>
    </message>
    <message>
        <source>Öffnungsgrad</source>
        <translation>Opening</translation>
    </message>
    <message>
        <source>Schaltdruck</source>
        <translation>Switching pressure</translation>
    </message>
</context>
<context>
    <name>TTitleBlockDialogForm</name>
    <message>
        <source>Alle (*.jpg *.jpeg *.png *.bmp);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;Portable Network Graphics (*.png);;Bitmaps (*.bmp)</source>
        <translation>All (*.jpg *.jpeg *.png *.bmp);;JPEG picture (*.jpg);;JPEG picture (*.jpeg);;Portable Network Graphics (*.png);;Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>Schriftfeld</source>
        <translation>Title block</translation>
    </message>
    <message>
        <source>Zust.</source>
        <translation>Rev.</translation>
    </message>
    <message>
        <source>Änderung</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Datum</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Änderungsvermerk</source>
        <translation>Modification note</translation>
    </message>
    <message>
        <source>Bearb.</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>Bearbeitet</source>
        <translation>Drawn</translation>
    </message>
    <message>
        <source>Bearbeiter</source>
        <translation>Drawn by</translation>
    </message>
    <message>
        <source>Gepr.</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Geprüft</source>
        <translation>Checked</translation>
    </message>
    <message>
        <source>Prüfer</source>
        <translation>Checked by</translation>
    </message>
    <message>
        <source>Norm</source>
        <translation>Std.</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Benennung</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Zeichnungsnummer</source>
        <translation>Drawing number</translation>
    </message>
    <message>
        <source>Blätter</source>
        <translation>Sheets</translation>
    </message>
    <message>
        <source>Blatt</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>Kommentar</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>Ursprung</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>(Urspr.)</source>
        <translation>(Orig.)</translation>
    </message>
    <message>
        <source>Ersatz für</source>
        <translation>Replaces</translation>
    </message>
    <message>
        <source>(Ers. f.)</source>
        <translation>(Repl. for)</translation>
    </message>
    <message>
        <source>Ersatz durch</source>
        <translation>Replaced by</translation>
    </message>
    <message>
        <source>(Erst.d.)</source>
        <translation>(Repl.by)</translation>
    </message>
    <message>
        <source>Firma</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>Das Feld &quot;Firma&quot; sollte maximal 3 Zeilen haben!</source>
        <translation>The field &quot;Company&quot; should have no more than 3 lines!</translation>
    </message>
    <message>
        <source>Das Feld &quot;Benennung&quot; sollte maximal 5 Zeilen haben!</source>
        <translation>The field &quot;Title&quot; should have no more than 5 lines!</translation>
    </message>
    <message>
        <source>Das Feld &quot;Zeichnungsnummer&quot; sollte maximal 3 Zeilen haben!</source>
        <translation>The field &quot;Drawing number&quot; should have no more than 3 lines!</translation>
    </message>
    <message>
        <source>Einträge trotzdem übernehmen?</source>
        <translation>Accept the entries anyway?</translation>
    </message>
</context>
<context>
    <name>TValveEditorDialogForm</name>
    <message>
        <source>Ventilkonfigurator</source>
        <translation>Valve configurator</translation>
    </message>
    <message>
        <source>Aktive Schaltstellung</source>
        <translation>Active switching position</translation>
    </message>
    <message>
        <source>Betätigung links</source>
        <translation>Left actuation</translation>
    </message>
    <message>
        <source>Betätigung rechts</source>
        <translation>Right actuation</translation>
    </message>
    <message>
        <source>links</source>
        <translation>left</translation>
    </message>
    <message>
        <source>mitte</source>
        <translation>centre</translation>
    </message>
    <message>
        <source>rechts</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Federkraft</source>
        <translation>Spring force</translation>
    </message>
    <message>
        <source>Schaltdruck</source>
        <translation>Switching pressure</translation>
    </message>
    <message>
        <source>Anschlusskennung</source>
        <translation>Port identification</translation>
    </message>
    <message>
        <source>Auslösender Zylinder</source>
        <translation>Actuating cylinder</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Betätigungsrichtung</source>
        <translation>Direction of actuation</translation>
    </message>
</context>
<context>
    <name>TValveWizzardForm</name>
    <message>
        <source>Ventil-Wizard</source>
        <translation>Valve wizard</translation>
    </message>
    <message>
        <source>Wählen Sie den Typ des Ventils aus!</source>
        <translation>Choose the type of valve!</translation>
    </message>
    <message>
        <source>Ventiltyp</source>
        <translation>Valve type</translation>
    </message>
    <message>
        <source>das Ventil</source>
        <translation>the valve</translation>
    </message>
    <message>
        <source>Spezifizieren Sie das Ventil genauer!</source>
        <translation>Specify the valve in more detail!</translation>
    </message>
    <message>
        <source>Proportionalventil</source>
        <translation>Proportional valve</translation>
    </message>
    <message>
        <source>A&amp;nzahl Wege</source>
        <translation>&amp;Number of positions</translation>
    </message>
    <message>
        <source>Anza&amp;hl Anschlüsse</source>
        <translation>Number of &amp;ports</translation>
    </message>
    <message>
        <source>Wählen Sie den Typ des Anschlusses 3 aus!</source>
        <translation>Choose the type of port 3!</translation>
    </message>
    <message>
        <source>Wählen Sie den Typ des Anschlusses 5 aus!</source>
        <translation>Choose the type of port 5!</translation>
    </message>
    <message>
        <source>Wählen Sie die linke Schaltstellung aus!</source>
        <translation>Choose the left switching position!</translation>
    </message>
    <message>
        <source>Wählen Sie die mittlere Schaltstellung aus!</source>
        <translation>Choose the centre switching position!</translation>
    </message>
    <message>
        <source>Wählen Sie die rechte Schaltstellung aus!</source>
        <translation>Choose the right switching position!</translation>
    </message>
    <message>
        <source>Wählen Sie die linke Betätigung aus!</source>
        <translation>Choose the left actuation!</translation>
    </message>
    <message>
        <source>Art linke &amp;Betätigung</source>
        <translation>Type of left &amp;actuation</translation>
    </message>
    <message>
        <source>Wählen Sie die rechte Betätigung aus!</source>
        <translation>Choose the right actuation!</translation>
    </message>
    <message>
        <source>Art rechte &amp;Betätigung</source>
        <translation>Type of right &amp;actuation</translation>
    </message>
    <message>
        <source>Geben Sie noch die fehlenden Daten ein!</source>
        <translation>Enter the missing data!</translation>
    </message>
    <message>
        <source>Ventil</source>
        <translation>Valve</translation>
    </message>
    <message>
        <source>&amp;Bezeichnung</source>
        <translation>&amp;Designation</translation>
    </message>
    <message>
        <source>Bauteil&amp;nummer</source>
        <translation>Part &amp;number</translation>
    </message>
    <message>
        <source>Betätigung links</source>
        <translation>Left actuation</translation>
    </message>
    <message>
        <source>Betätigung rechts</source>
        <translation>Right actuation</translation>
    </message>
    <message>
        <source>&amp;Federkraft</source>
        <translation>Spring &amp;force</translation>
    </message>
    <message>
        <source>&amp;Schaltdruck</source>
        <translation>&amp;Switching pressure</translation>
    </message>
    <message>
        <source>Ansc&amp;hlusskennung</source>
        <translation>Port &amp;identification</translation>
    </message>
    <message>
        <source>2 Schaltstellungen</source>
        <translation>2 switching positions</translation>
    </message>
    <message>
        <source>3 Schaltstellungen</source>
        <translation>3 switching positions</translation>
    </message>
    <message>
        <source>manuell</source>
        <translation>manual</translation>
    </message>
    <message>
        <source>mechanisch</source>
        <translation>mechanical</translation>
    </message>
    <message>
        <source>pneumatisch/hydraulisch</source>
        <translation>pneumatic/hydraulic</translation>
    </message>
    <message>
        <source>elektrisch</source>
        <translation>electrical</translation>
    </message>
    <message>
        <source>keine</source>
        <translation>none</translation>
    </message>
    <message>
        <source>%1 Anschlüsse</source>
        <translation>%1 ports</translation>
    </message>
</context>
<context>
    <name>TVariablesDialogForm</name>
    <message>
        <source>Variablen</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>&amp;Übernehmen</source>
        <translation>&amp;Apply</translation>
    </message>
</context>
<context>
    <name>TZelElementDialogForm</name>
    <message>
        <source>Bezeichnung</source>
        <translation>Designation</translation>
    </message>
</context>
<context>
    <name>TZelLibraryDataModule</name>
    <message>
        <source>Eintrag löschen?</source>
        <translation>Delete the entry?</translation>
    </message>
    <message>
        <source>Knoten kann nicht gelöscht werden, da bereits Einträge vorhanden sind</source>
        <translation>The folder cannot be deleted because it already holds entries</translation>
    </message>
    <message>
        <source>Knoten kann nicht gelöscht werden, da Unterknoten vorhanden sind</source>
        <translation>The folder cannot be deleted because it holds sub-folders</translation>
    </message>
    <message>
        <source>Knoten nur in deutscher Version einfügen!</source>
        <translation>Insert folders only in the German version!</translation>
    </message>
    <message>
        <source>Knoten umbenennen nur in deutscher Version!</source>
        <translation>Rename folders only in the German version!</translation>
    </message>
    <message>
        <source>Knoten verschieben nur in deutscher Version!</source>
        <translation>Move folders only in the German version!</translation>
    </message>
    <message>
        <source>Knoten kann nicht in sich selbst oder in einen seiner Unterknoten verschoben werden</source>
        <translation>A folder cannot be moved into itself or into one of its sub-folders</translation>
    </message>
    <message>
        <source>Eintrag verschieben nur in deutscher Version!</source>
        <translation>Move entries only in the German version!</translation>
    </message>
    <message>
        <source>Teile nur in deutscher Version hinzufügen!</source>
        <translation>Add parts only in the German version!</translation>
    </message>
    <message>
        <source>Bezeichnung des Bauteils eingeben</source>
        <translation>Enter the designation of the component</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>Teile nur in deutscher Version ersetzen!</source>
        <translation>Replace parts only in the German version!</translation>
    </message>
    <message>
        <source>Datensatz nicht gefunden!</source>
        <translation>Record not found!</translation>
    </message>
</context>
<context>
    <name>TZelMainForm</name>
    <message>
        <source>Datei</source>
        <translation>File</translation>
    </message>
    <message>
        <source>Zuletzt verwendet</source>
        <translation>Recent files</translation>
    </message>
    <message>
        <source>Backup öffnen</source>
        <translation>Open backup</translation>
    </message>
    <message>
        <source>Bearbeiten</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Didaktik</source>
        <translation>Teaching</translation>
    </message>
    <message>
        <source>Bibliothek</source>
        <translation>Library</translation>
    </message>
    <message>
        <source>Auswahl in Grundsymbol wandeln</source>
        <translation>Convert selection to basic symbol</translation>
    </message>
    <message>
        <source>Simulation</source>
        <translation>Simulation</translation>
    </message>
    <message>
        <source>Extras</source>
        <translation>Tools</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Seite schließen</source>
        <translation>Close page</translation>
    </message>
    <message>
        <source>Zeichnung</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Stückliste</source>
        <translation>Parts list</translation>
    </message>
    <message>
        <source>Neues Projekt</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Projekt öffnen..</source>
        <translation>Open project..</translation>
    </message>
    <message>
        <source>Beispiele öffnen..</source>
        <translation>Open samples..</translation>
    </message>
    <message>
        <source>Speichern</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Speichern unter..</source>
        <translation>Save as..</translation>
    </message>
    <message>
        <source>Exportieren..</source>
        <translation>Export..</translation>
    </message>
    <message>
        <source>Schließen</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Alle anderen Seiten schließen</source>
        <translation>Close all other pages</translation>
    </message>
    <message>
        <source>Alle Projekte schließen</source>
        <translation>Close all projects</translation>
    </message>
    <message>
        <source>Drucken..</source>
        <translation>Print..</translation>
    </message>
    <message>
        <source>Programmeinstellungen..</source>
        <translation>Program settings..</translation>
    </message>
    <message>
        <source>Beenden</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>&amp;Rückgängig</source>
        <translation>&amp;Undo</translation>
    </message>
    <message>
        <source>&amp;Ausschneiden</source>
        <translation>Cu&amp;t</translation>
    </message>
    <message>
        <source>&amp;Kopieren</source>
        <translation>&amp;Copy</translation>
    </message>
    <message>
        <source>&amp;Einfügen</source>
        <translation>&amp;Paste</translation>
    </message>
    <message>
        <source>&amp;Löschen</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>Alles &amp;markieren</source>
        <translation>Select &amp;all</translation>
    </message>
    <message>
        <source>Gruppieren</source>
        <translation>Group</translation>
    </message>
    <message>
        <source>Gruppe auflösen</source>
        <translation>Ungroup</translation>
    </message>
    <message>
        <source>Objekt sperren</source>
        <translation>Lock object</translation>
    </message>
    <message>
        <source>Sperre aufheben</source>
        <translation>Unlock</translation>
    </message>
    <message>
        <source>90° nach links drehen</source>
        <translation>Rotate 90° left</translation>
    </message>
    <message>
        <source>90&quot; nach rechts drehen</source>
        <translation>Rotate 90° right</translation>
    </message>
    <message>
        <source>Horizontal spiegeln</source>
        <translation>Flip horizontally</translation>
    </message>
    <message>
        <source>Vertikal spiegeln</source>
        <translation>Flip vertically</translation>
    </message>
    <message>
        <source>Objekt vor alle Objekte verschieben</source>
        <translation>Bring to front</translation>
    </message>
    <message>
        <source>Objekt hinter alle Objekte verschieben</source>
        <translation>Send to back</translation>
    </message>
    <message>
        <source>Objekte ausrichten..</source>
        <translation>Align objects..</translation>
    </message>
    <message>
        <source>Eigenschaften..</source>
        <translation>Properties..</translation>
    </message>
    <message>
        <source>Auswählen</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Schwenken</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Linie zeichnen</source>
        <translation>Draw line</translation>
    </message>
    <message>
        <source>Verknüpfungspunkt einfügen</source>
        <translation>Insert link point</translation>
    </message>
    <message>
        <source>manuelle Verbindungslinie zeichnen</source>
        <translation>Draw connecting line by hand</translation>
    </message>
    <message>
        <source>Rechteck zeichnen</source>
        <translation>Draw rectangle</translation>
    </message>
    <message>
        <source>Kreis/Ellipse zeichnen</source>
        <translation>Draw circle/ellipse</translation>
    </message>
    <message>
        <source>Vieleck zeichnen</source>
        <translation>Draw polygon</translation>
    </message>
    <message>
        <source>Bogen zeichnen</source>
        <translation>Draw arc</translation>
    </message>
    <message>
        <source>Linienfolge zeichnen</source>
        <translation>Draw polyline</translation>
    </message>
    <message>
        <source>Bild einfügen..</source>
        <translation>Insert picture..</translation>
    </message>
    <message>
        <source>Text einfügen</source>
        <translation>Insert text</translation>
    </message>
    <message>
        <source>Gitter</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>am Grid einrasten</source>
        <translation>Snap to grid</translation>
    </message>
    <message>
        <source>Rahmen um Teilenummer</source>
        <translation>Frame around part number</translation>
    </message>
    <message>
        <source>Zylinder-Wizard..</source>
        <translation>Cylinder wizard..</translation>
    </message>
    <message>
        <source>Ventil-Wizard..</source>
        <translation>Valve wizard..</translation>
    </message>
    <message>
        <source>Symbolsuche..</source>
        <translation>Symbol search..</translation>
    </message>
    <message>
        <source>In Bibliothek exportieren..</source>
        <translation>Export to library..</translation>
    </message>
    <message>
        <source>In Bibliothek ersetzen</source>
        <translation>Replace in library</translation>
    </message>
    <message>
        <source>Auswahl in ZEL-Element wandeln..</source>
        <translation>Convert selection to ZEL element..</translation>
    </message>
    <message>
        <source>Auswahl in manuelle Betätigung wandeln..</source>
        <translation>Convert selection to manual actuator..</translation>
    </message>
    <message>
        <source>Auswahl in pneumatische/hydraulische Betätigung wandeln..</source>
        <translation>Convert selection to pneumatic/hydraulic actuator..</translation>
    </message>
    <message>
        <source>Auswahl in Ventilgrundkörper wandeln..</source>
        <translation>Convert selection to switching position..</translation>
    </message>
    <message>
        <source>Auswahl in Ventil wandeln..</source>
        <translation>Convert selection to valve..</translation>
    </message>
    <message>
        <source>Auswahl in Kolbenstange wandeln..</source>
        <translation>Convert selection to piston rod..</translation>
    </message>
    <message>
        <source>Auswahl in Zylinder wandeln..</source>
        <translation>Convert selection to cylinder..</translation>
    </message>
    <message>
        <source>Notizblock..</source>
        <translation>Notepad..</translation>
    </message>
    <message>
        <source>Seite einrichten..</source>
        <translation>Page setup..</translation>
    </message>
    <message>
        <source>Schriftfeld ..</source>
        <translation>Title block ..</translation>
    </message>
    <message>
        <source>Sprache auswählen..</source>
        <translation>Select language..</translation>
    </message>
    <message>
        <source>Wörterbuch..</source>
        <translation>Dictionary..</translation>
    </message>
    <message>
        <source>Zel-Hilfe..</source>
        <translation>ZEL help..</translation>
    </message>
    <message>
        <source>Lizenzvereinbarung..</source>
        <translation>Licence agreement..</translation>
    </message>
    <message>
        <source>Info..</source>
        <translation>About..</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Simulation starten|Startet die Simulation oder setzt die Simulation fort</source>
        <translation>Start simulation|Starts or continues the simulation</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Einzelschritt</source>
        <translation>Single step</translation>
    </message>
    <message>
        <source>Fehler zurücksetzen</source>
        <translation>Reset errors</translation>
    </message>
    <message>
        <source>Weg-Zeit-Diagramm..</source>
        <translation>Displacement-time diagram..</translation>
    </message>
    <message>
        <source>Alle (*.jpg *.jpeg *.png *.bmp);;JPEG-Grafikdatei (*.jpg);;JPEG-Grafikdatei (*.jpeg);;Portable Network Graphics (*.png);;Bitmaps (*.bmp)</source>
        <translation>All (*.jpg *.jpeg *.png *.bmp);;JPEG picture (*.jpg);;JPEG picture (*.jpeg);;Portable Network Graphics (*.png);;Bitmaps (*.bmp)</translation>
    </message>
    <message>
        <source>ZEL2-Dateien (*.[Zz][Ee][Ll]2)</source>
        <translation>ZEL2 files (*.[Zz][Ee][Ll]2)</translation>
    </message>
    <message>
        <source>Die Datei %1 ist unvollständig: sie endet mitten in einem Objekt.</source>
        <translation>The file %1 is incomplete: it ends in the middle of an object.</translation>
    </message>
    <message>
        <source>Zuletzt gelesen wurde Zeile %1: %2</source>
        <translation>The last line read was line %1: %2</translation>
    </message>
    <message>
        <source>Geöffnet ist, was bis dahin gelesen wurde; die Zeichnung gilt als geändert.</source>
        <translation>What was read up to there is open; the drawing counts as changed.</translation>
    </message>
    <message>
        <source>Die Datei ist bereits geöffnet:</source>
        <translation>The file is already open:</translation>
    </message>
    <message>
        <source>%1 hat sich geändert. Speichern?</source>
        <translation>%1 has changed. Save it?</translation>
    </message>
    <message>
        <source>%1 ist eine Systemdatei. Trotzdem speichern?</source>
        <translation>%1 is a system file. Save it anyway?</translation>
    </message>
    <message>
        <source>Textdateien (*.txt)</source>
        <translation>Text files (*.txt)</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Backup</translation>
    </message>
    <message>
        <source>Nutzerbibliothek</source>
        <translation>User library</translation>
    </message>
    <message>
        <source>Bezeichnung eingeben</source>
        <translation>Enter designation</translation>
    </message>
    <message>
        <source>Bezeichnung</source>
        <translation>Designation</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Nutzer</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Ordner auf gleicher Ebene einfügen</source>
        <translation>Insert folder at the same level</translation>
    </message>
    <message>
        <source>Ordner als Unterordner einfügen</source>
        <translation>Insert folder as sub-folder</translation>
    </message>
    <message>
        <source>Ordner umbenennen</source>
        <translation>Rename folder</translation>
    </message>
    <message>
        <source>Ordner verschieben</source>
        <translation>Move folder</translation>
    </message>
    <message>
        <source>Ordner löschen</source>
        <translation>Delete folder</translation>
    </message>
    <message>
        <source>Eintrag löschen</source>
        <translation>Delete entry</translation>
    </message>
    <message>
        <source>Eintrag verschieben</source>
        <translation>Move entry</translation>
    </message>
    <message>
        <source>Bitte klicken Sie den Knoten an, zu dem der </source>
        <translation>Please click the folder to which the </translation>
    </message>
    <message>
        <source>ausgewählte Knoten verschoben werden soll</source>
        <translation>selected folder is to be moved</translation>
    </message>
    <message>
        <source>ausgewählte Eintrag verschoben werden soll</source>
        <translation>selected entry is to be moved</translation>
    </message>
    <message>
        <source>Möchten Sie das markierte Elemente in &apos;%1&apos; ersetzen?</source>
        <translation>Do you want to replace the marked element in &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>Möchten Sie das markierte Elemente nach &apos;%1&apos; exportieren?</source>
        <translation>Do you want to export the marked element to &apos;%1&apos;?</translation>
    </message>
    <message>
        <source>geändert</source>
        <translation>changed</translation>
    </message>
    <message>
        <source>Schriftfarbe</source>
        <translation>Text colour</translation>
    </message>
    <message>
        <source>Linienfarbe</source>
        <translation>Line colour</translation>
    </message>
    <message>
        <source>Füllfarbe</source>
        <translation>Fill colour</translation>
    </message>
    <message>
        <source>kein</source>
        <translation>none</translation>
    </message>
    <message>
        <source>durchgezogen</source>
        <translation>solid</translation>
    </message>
    <message>
        <source>0,20 mm</source>
        <translation>0.20 mm</translation>
    </message>
    <message>
        <source>Schriftart setzen</source>
        <translation>Set font</translation>
    </message>
    <message>
        <source>Schriftgröße setzen</source>
        <translation>Set text size</translation>
    </message>
    <message>
        <source>keine Farbe</source>
        <translation>no colour</translation>
    </message>
    <message>
        <source>Weitere Farben..</source>
        <translation>More colours..</translation>
    </message>
    <message>
        <source>Schriftart</source>
        <translation>Font</translation>
    </message>
    <message>
        <source>Textgröße</source>
        <translation>Text size</translation>
    </message>
    <message>
        <source>Vergrößerung/Verkleinerung</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Standard</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Format</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>Die Datei %1 ist schreibgeschützt und wird nicht überschrieben.</source>
        <translation>The file %1 is write-protected and will not be overwritten.</translation>
    </message>
</context>
<context>
    <name>TZelSettingsFile</name>
    <message>
        <source>Bemerkung</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>IdentNr</source>
        <translation>Ident no.</translation>
    </message>
</context>
<context>
    <name>TZelSystemLibraryDataModule</name>
    <message>
        <source>Die Systembibliothek ist schreibgeschützt.</source>
        <translation>The system library is read-only.</translation>
    </message>
</context>
<context>
    <name>TZelUserLibraryDataModule</name>
    <message>
        <source>Bitte geben Sie einen Titel ein!</source>
        <translation>Please enter a title!</translation>
    </message>
</context>
</TS>
