// Browsers start sound only from a player's gesture. Emscripten's OpenAL resumes on a key, a
// mouse press or a touch's start, but a phone counts only a lifted finger as a gesture, and
// the game takes its touches, so every sound context resumes on that too.
['touchend', 'pointerup', 'click'].forEach(function (name) {
  document.addEventListener(name, function () {
    if (typeof AL === 'undefined' || !AL.contexts) return;
    for (var id in AL.contexts) {
      var context = AL.contexts[id];
      if (context && context.audioCtx && context.audioCtx.state === 'suspended') context.audioCtx.resume();
    }
  }, true);
});
