-- A content database with one main menu item holding a submenu item, both in German (7) and English (9),
-- a small picture, a help entry and an item whose content row is missing.
PRAGMA page_size = 512;
create table lang (id integer primary key autoincrement, idlang integer not null, name text not null);
create index lang_idx1 on lang (name);
create table mainmenu (id integer primary key autoincrement, name text not null, shortcut text,
    sequence integer);
create index mainmenu_idx1 on mainmenu (sequence);
create table mainmenudisplay (id integer primary key autoincrement, idmainmenu integer not null,
    idlang integer not null, stringcontent text not null, idcontent integer);
create index mainmenudisplay_idx1 on mainmenudisplay (idmainmenu);
create table submenu (id integer primary key autoincrement, idmainmenu integer not null,
    name text not null, shortcut text, sequence integer);
create index submenu_idx1 on submenu (idmainmenu);
create index submenu_idx2 on submenu (sequence);
create table submenudisplay (id integer primary key autoincrement, idsubmenu integer not null,
    idlang integer not null, stringcontent text, idcontent integer);
create index submenudisplay_idx1 on submenudisplay (idsubmenu);
create table content (id integer primary key autoincrement, name text not null,
    idcontenttype integer not null, val blob not null);
create table contenttype (id integer primary key autoincrement, name text not null);
create table help (idlang integer, idcontent integer);
create table dictionary (id integer primary key autoincrement, idlang integer, item text, upperitem text);
create table crossdictionary (iddict1 integer, iddict2 integer);
insert into lang values (1, 7, 'Deutsch');
insert into lang values (2, 9, 'English');
insert into contenttype values (1, 'pdf'), (2, 'bitmap'), (3, 'jpeg'), (4, 'png'), (5, 'mpeg');
-- A 1 x 1 PNG picture.
insert into content values (1, 'punkt.png', 4, x'89504E470D0A1A0A0000000D49484452000000010000000108060000001F15C4890000000D4944415478DA63F8FFFF3F0005FE02FEA7D605A90000000049454E44AE426082');
insert into content values (2, 'hilfe.pdf', 1, x'255044462D312E340A25454F460A');
insert into mainmenu values (1, 'Grundlagen', NULL, 1);
insert into mainmenudisplay values (1, 1, 7, 'Grundlagen', NULL);
insert into mainmenudisplay values (2, 1, 9, 'Basics', NULL);
insert into submenu values (1, 1, 'Bild', 'Ctrl+B', 1);
insert into submenu values (2, 1, 'Fehlt', NULL, 2);
insert into submenudisplay values (1, 1, 7, 'Ein Bild', 1);
insert into submenudisplay values (2, 1, 9, 'A picture', 1);
insert into submenudisplay values (3, 2, 7, 'Fehlender Inhalt', 99);
insert into help values (7, 2);
insert into dictionary values (1, 7, 'Ventil', 'VENTIL'), (2, 9, 'Valve', 'VALVE');
insert into crossdictionary values (1, 2);
