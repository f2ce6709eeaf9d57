// A camera refusal, told apart from other camera failures by the error's name. Pure.
export function isPermissionError(error: unknown): boolean {
  const name = (error as { name?: string } | null)?.name ?? '';
  return name === 'NotAllowedError' || name === 'PermissionDeniedError' || name === 'SecurityError';
}
