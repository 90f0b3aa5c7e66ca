-- A system part library with two folders, an English folder name and an entry with its translation.
PRAGMA page_size = 512;
CREATE TABLE Tree (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, Description TEXT, IDParent INTEGER,
    SortOrder INTEGER);
CREATE TABLE Catalogue (ID INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL, IDTRee INTEGER NOT NULL,
    Description TEXT NOT NULL, Content TEXT, SortOrder INTEGER, ContentW TEXT, parttype TEXT);
CREATE TABLE TreeDisplay (idTree INTEGER, idlang INTEGER, stringcontent TEXT);
CREATE TABLE CatalogueDisplay (idcatalogue INTEGER, idlang INTEGER, stringcontent TEXT);
INSERT INTO Tree VALUES (1, 'Bauteile', NULL, NULL);
INSERT INTO Tree VALUES (2, 'Ventile', 1, 1);
INSERT INTO Tree VALUES (3, 'Zylinder', 1, 2);
INSERT INTO TreeDisplay VALUES (2, 9, 'Valves');
INSERT INTO Catalogue VALUES (1, 2, 'Ventil', NULL, 1,
    'object TLRectangle' || char(13, 10) ||
    '  object TLNode' || char(13, 10) ||
    '    X = 0' || char(13, 10) ||
    '    Y = 0' || char(13, 10) ||
    '  end' || char(13, 10) ||
    '  object TLNode' || char(13, 10) ||
    '    X = 5000000' || char(13, 10) ||
    '    Y = 5000000' || char(13, 10) ||
    '  end' || char(13, 10) ||
    'end' || char(13, 10),
    'Ventil');
INSERT INTO CatalogueDisplay VALUES (1, 9, 'Valve');
