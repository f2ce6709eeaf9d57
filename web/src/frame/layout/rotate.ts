// Whether a phone held sideways should be asked to turn. Pure.
export interface RotateInput {
  orientationType?: string | null;
  angle?: number | null;
  windowOrientation?: number | null;
  screenWidth: number;
  screenHeight: number;
  windowWidth: number;
  windowHeight: number;
  allowLandscape: boolean;
  textFieldFocused: boolean;
  visualViewportHeight?: number | null;
  dismissed: boolean;
}

export function isLandscape(i: RotateInput): boolean {
  if (i.orientationType) return i.orientationType.startsWith('landscape');
  if (i.angle != null) return i.angle === 90 || i.angle === 270;
  if (i.windowOrientation != null) return Math.abs(i.windowOrientation) === 90;
  if (i.screenWidth && i.screenHeight) return i.screenWidth > i.screenHeight;
  return i.windowWidth > i.windowHeight;
}

export function shouldAskToRotate(i: RotateInput): boolean {
  if (!isLandscape(i) || i.windowWidth > 1024 || i.windowHeight > 500) return false;
  if (i.allowLandscape || i.textFieldFocused || i.dismissed) return false;
  if (i.visualViewportHeight != null && i.screenHeight > 0 && i.visualViewportHeight < 0.7 * i.screenHeight) return false;
  return true;
}
