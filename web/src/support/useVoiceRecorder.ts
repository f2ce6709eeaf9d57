// Recording a voice note from the microphone in 250 ms slices; the tracks stop however it ends.
import { useRef, useState } from 'react';
import { isAppleMobile, recordingMime, voiceFileName, voiceNoteRefusal } from './voiceNotes';

export function useVoiceRecorder(onNote: (file: File) => Promise<void>, onError: (key: string) => void) {
  const [seconds, setSeconds] = useState<number | null>(null);
  const rec = useRef<{ recorder: MediaRecorder; stream: MediaStream; timer: ReturnType<typeof setInterval> } | null>(null);

  const start = async () => {
    if (!window.isSecureContext) return onError('support.voice.insecure');
    if (!navigator.mediaDevices?.getUserMedia) return onError('support.voice.noMic');
    if (typeof MediaRecorder === 'undefined') return onError('support.voice.noRecorder');
    let stream: MediaStream;
    try {
      stream = await navigator.mediaDevices.getUserMedia({ audio: true });
    } catch {
      return onError('support.voice.micFailed');
    }
    const mime = recordingMime(isAppleMobile(), (m) => MediaRecorder.isTypeSupported(m));
    const chunks: Blob[] = [];
    let recorder: MediaRecorder;
    try {
      recorder = new MediaRecorder(stream, { mimeType: mime });
    } catch {
      stream.getTracks().forEach((tr) => tr.stop());
      return onError('support.voice.micFailed');
    }
    recorder.ondataavailable = (e) => e.data.size && chunks.push(e.data);
    recorder.onstop = () => {
      stream.getTracks().forEach((tr) => tr.stop());
      const blob = new Blob(chunks, { type: mime.split(';')[0] });
      const refusal = voiceNoteRefusal(blob.size);
      if (refusal) return onError(refusal);
      onNote(new File([blob], voiceFileName(mime, Date.now()), { type: blob.type })).catch(() => onError('support.voice.sendFailed'));
    };
    recorder.start(250);
    const began = Date.now();
    setSeconds(0);
    rec.current = { recorder, stream, timer: setInterval(() => setSeconds(Math.floor((Date.now() - began) / 1000)), 500) };
  };

  const stop = () => {
    const r = rec.current;
    rec.current = null;
    setSeconds(null);
    if (!r) return;
    clearInterval(r.timer);
    if (r.recorder.state !== 'inactive') r.recorder.stop();
    else r.stream.getTracks().forEach((tr) => tr.stop());
  };

  return { recording: seconds !== null, seconds: seconds ?? 0, start, stop };
}
