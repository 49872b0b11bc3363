# tests of the drawing piece
