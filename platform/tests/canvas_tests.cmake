# tests of the canvas piece
