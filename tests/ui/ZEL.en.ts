<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>TZelMainForm</name>
    <message>
        <source>Zeichnung</source>
        <translation>Drawing</translation>
    </message>
    <message>
        <source>Stückliste</source>
        <translation>Parts list</translation>
    </message>
    <message>
        <source>Sprache auswählen..</source>
        <translation>Select language..</translation>
    </message>
    <message>
        <source>Kovaris</source>
        <translation>Covaris</translation>
    </message>
</context>
<context>
    <name>TBaseDialogForm</name>
    <message>
        <source>&amp;Abbrechen</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
</TS>
