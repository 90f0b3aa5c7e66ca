-- A user part library as the program makes it, with one folder and two entries: a rectangle part and an
-- entry without drawing text.
PRAGMA page_size = 512;
CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, IDParent INTEGER,
    SortOrder INTEGER);
CREATE INDEX Tree_idx02 ON Tree (Description);
CREATE INDEX Tree_idx03 ON Tree (SortOrder);
CREATE TABLE NoteBook (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT NOT NULL,
    Content TEXT);
CREATE INDEX NoteBook_idx02 ON NoteBook (Description);
CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL,
    Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT);
CREATE INDEX Catalogue_idx02 ON Catalogue (IDTRee);
CREATE INDEX Catalogue_Idx03 ON Catalogue (SortOrder);
INSERT INTO Tree VALUES (1, 'Nutzerbibliothek', NULL, NULL);
INSERT INTO Tree VALUES (2, 'Eigene Teile', 1, 1);
INSERT INTO Catalogue VALUES (10, 2, 'Rechteck', NULL, 1,
    'object TLRectangle' || char(13, 10) ||
    '  object TLNode' || char(13, 10) ||
    '    X = 0' || char(13, 10) ||
    '    Y = 0' || char(13, 10) ||
    '  end' || char(13, 10) ||
    '  object TLNode' || char(13, 10) ||
    '    X = 10000000' || char(13, 10) ||
    '    Y = 10000000' || char(13, 10) ||
    '  end' || char(13, 10) ||
    'end' || char(13, 10));
INSERT INTO Catalogue VALUES (11, 2, 'Leer', NULL, 2, NULL);
INSERT INTO NoteBook VALUES (1, 'Notiz', '{\rtf1 Text}');
