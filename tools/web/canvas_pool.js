"use strict";
// A bounded pool of canvases: a figure near the view borrows one and gives it back when
// it is far away, so that a file of thousands of images holds only a few pictures.

class CanvasPool {
    constructor(limit) {
        this.limit = limit;
        this.made = 0;
        this.free = [];
    }

    // A canvas, or null when all `limit` of them are lent.
    take() {
        if (this.free.length) return this.free.pop();
        if (this.made === this.limit) return null;
        this.made++;
        return document.createElement("canvas");
    }

    give(canvas) {
        canvas.remove();
        this.free.push(canvas);
    }
}
