// Whether the camera may be used before a photo is taken: the desktop shell asks its own helper,
// a phone browser probes the rear camera, other browsers let the file picker ask.
import { invoke, isNativeShell } from '../core/platform';
import { isMobileDevice } from '../core/utils';
import { isPermissionError } from './permissionError';

export async function checkCameraPermission(): Promise<boolean> {
  if (isNativeShell()) {
    try {
      const r = await invoke<{ status?: string } | null>('plugin:contactpicker|request_camera_permission');
      return r?.status !== 'denied';
    } catch (error) {
      console.warn('[CameraCapture] Native camera permission helper unavailable:', error);
      return true;
    }
  }
  if (isMobileDevice() && navigator.mediaDevices?.getUserMedia) {
    try {
      const probe = await navigator.mediaDevices.getUserMedia({ video: { facingMode: 'environment' } });
      probe.getTracks().forEach((t) => t.stop());
    } catch (error) {
      if (isPermissionError(error)) return false;
    }
  }
  return true;
}
