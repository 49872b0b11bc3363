# tests of the desktop piece
