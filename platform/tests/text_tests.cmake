# tests of the text piece
